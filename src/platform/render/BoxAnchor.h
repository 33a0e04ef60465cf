#pragma once

#include <string_view>
#include <utility>

namespace engine {

// One of nine points of a box: a corner, the middle of an edge, or the centre. Texts align to one,
// layout groups place their children by one.
enum class BoxAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchors by the names templates give them.
inline constexpr std::pair<std::string_view, BoxAnchor> kBoxAnchorNames[] = {
    {"UpperLeft", BoxAnchor::UpperLeft},       {"UpperCenter", BoxAnchor::UpperCenter},
    {"UpperRight", BoxAnchor::UpperRight},     {"MiddleLeft", BoxAnchor::MiddleLeft},
    {"MiddleCenter", BoxAnchor::MiddleCenter}, {"MiddleRight", BoxAnchor::MiddleRight},
    {"LowerLeft", BoxAnchor::LowerLeft},       {"LowerCenter", BoxAnchor::LowerCenter},
    {"LowerRight", BoxAnchor::LowerRight}};

// Where the anchor lies across the box from its left edge, and down it from its top edge: 0, 0.5 or 1.
constexpr float AnchorFromLeft(BoxAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
constexpr float AnchorFromTop(BoxAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
