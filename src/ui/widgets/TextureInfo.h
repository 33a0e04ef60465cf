#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

// A texture with, optionally, where it is to be placed (a downloaded picture that carries its anchored
// position).
class TextureInfo {
public:
    std::shared_ptr<engine::Texture> Texture;
    // Whether AnchoredPosition is to be applied.
    bool ContainsAnchoredPosition = false;
    engine::Vector2 AnchoredPosition;  // design units

    explicit TextureInfo(std::shared_ptr<engine::Texture> texture) : Texture(std::move(texture)) {}
    TextureInfo(std::shared_ptr<engine::Texture> texture, engine::Vector2 anchoredPosition)
        : Texture(std::move(texture)), ContainsAnchoredPosition(true), AnchoredPosition(anchoredPosition) {}
};

class TextureInfoStatic {
public:
    // The texture with no position.
    static TextureInfo ToTextureInfo(std::shared_ptr<engine::Texture> texture) {
        return TextureInfo(std::move(texture));
    }
};
