#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace engine {

// What a track moves on its object:
// - Position: the anchored position of a UI rectangle, else the local x and y (z is kept);
// - Scale: the local x and y scale (z is kept);
// - Rotation: the local z angle, degrees (linear, so 0 to 720 turns twice);
// - Alpha: the object's canvas group, else its graphic's colour alpha;
// - Colour: its graphic's colour;
// - Active: the object's own active flag (a step, never blended).
enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Color, Active };

// One value of a track at a time (seconds from the state's start). Position and scale use x and y,
// rotation, alpha and active (0 or 1) use x, colour uses all four as r, g, b, a.
struct Keyframe {
    float time = 0;
    Vector4 value;
};

// A property of one object under the animator, over time: linear between keys, held before the first
// and after the last; active steps to each key's value.
struct AnimationTrack {
    // "/"-separated child names below the animator's object; empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    // Sorted by time; at least one.
    std::vector<Keyframe> keys;

    Vector4 Sample(float time) const;
};

// A named state of an animator: tracks that play together, once or looping.
//   { "name": "chest-open", "loop": false, "length": 1.2,
//     "tracks": [ { "path": "Lid", "property": "rotation", "keys": [[0, 0], [0.4, -35]] },
//                 { "property": "scale", "keys": [[0, [1, 1]], [0.2, 1.15], [0.4, 1]] },
//                 { "property": "color", "keys": [[0, "#FFFFFF"], [1.2, "#FFD54F"]] },
//                 { "path": "Glow", "property": "active", "keys": [[0, false], [0.4, true]] } ] }
// Scales may be one number (uniform); colours take any form templates accept.
struct AnimationState {
    std::string name;
    bool loop = false;
    // Seconds; 0 means the time of the last key of any track.
    float length = 0;
    std::vector<AnimationTrack> tracks;

    // The length in seconds: `length`, else the last key's time.
    float duration() const;
    // Reads a state; on bad content returns nothing and says why in `error`.
    static std::optional<AnimationState> FromJson(const Json& json, std::string& error);
};

}  // namespace engine
