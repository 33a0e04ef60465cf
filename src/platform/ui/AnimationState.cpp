/*
 * Turns JSON into animation states and samples their tracks at a given time.
 * AnimationState::FromJson checks the state's own fields and hands each track to trackFromJson,
 * which hands each key's value to valueFromJson; the first problem rejects the whole state with a
 * message. Values of every property are packed into one Vector4, so sampling needs a single code
 * path. Sample and duration rely on each track having a key, and Sample on keys sorted by time;
 * the reader ensures both, and a track built by hand must do the same.
 */
#include "platform/ui/AnimationState.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::pair<std::string_view, AnimatedProperty> kProperties[] = {
    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"alpha", AnimatedProperty::Alpha},
    {"color", AnimatedProperty::Color},       {"active", AnimatedProperty::Active},
};

// Components a property does not use are set to 0, and `out` is written only on success.
bool valueFromJson(const Json& j, AnimatedProperty property, Vector4& out) {
    switch (property) {
        case AnimatedProperty::Position: {
            Vector2 v;
            if (!detail::FromJson(j, v)) return false;
            out = {v.x, v.y, 0, 0};
            return true;
        }
        case AnimatedProperty::Scale: {
            Vector2 v;
            float s = 0;
            // A single number is tried before a pair: 1.15 becomes {1.15, 1.15}.
            if (detail::FromJson(j, s))
                v = {s, s};
            else if (!detail::FromJson(j, v))
                return false;
            out = {v.x, v.y, 0, 0};
            return true;
        }
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Alpha: {
            float f = 0;
            if (!detail::FromJson(j, f)) return false;
            out = {f, 0, 0, 0};
            return true;
        }
        case AnimatedProperty::Color: {
            Color c;
            if (!detail::FromJson(j, c)) return false;
            out = {c.r, c.g, c.b, c.a};
            return true;
        }
        case AnimatedProperty::Active: {
            bool b = false;
            if (!detail::FromJson(j, b)) return false;
            out = {b ? 1.0f : 0.0f, 0, 0, 0};
            return true;
        }
    }
    return false;
}

Vector4 lerp(const Vector4& a, const Vector4& b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t),
            LerpUnclamped(a.w, b.w, t)};
}

std::optional<AnimationTrack> trackFromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a track must be an object";
        return std::nullopt;
    }
    AnimationTrack track;
    for (const auto& [key, value] : json.items()) {
        if (key != "path" && key != "property" && key != "keys") {
            error = "unknown track key \"" + key + "\"";
            return std::nullopt;
        }
    }
    if (json.contains("path") && !detail::FromJson(json["path"], track.path)) {
        error = "a track's path must be a string";
        return std::nullopt;
    }
    std::string property;
    if (!json.contains("property") || !detail::FromJson(json["property"], property)) {
        error = "a track needs a property";
        return std::nullopt;
    }
    const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                     [&](const auto& p) { return p.first == property; });
    if (found == std::end(kProperties)) {
        error = "unknown property \"" + property +
                "\" (expected position, scale, rotation, alpha, color or active)";
        return std::nullopt;
    }
    // Set before the keys are read, because it decides which form valueFromJson accepts.
    track.property = found->second;
    const Json* keys = json.contains("keys") ? &json["keys"] : nullptr;
    // An empty list is refused too, since Sample and duration() read the first or last key
    // unchecked.
    if (!keys || !keys->is_array() || keys->empty()) {
        error = "track \"" + property + "\" needs keys: [[time, value], ...]";
        return std::nullopt;
    }
    for (const Json& key : *keys) {
        Keyframe frame;
        if (!key.is_array() || key.size() != 2 || !detail::FromJson(key[0], frame.time) || frame.time < 0 ||
            !valueFromJson(key[1], track.property, frame.value)) {
            error = "track \"" + property + "\": bad key " + key.dump();
            return std::nullopt;
        }
        track.keys.push_back(frame);
    }
    // Stable, so keys with equal times keep their written order and make a jump: with [0, 0],
    // [0.4, 1], [0.4, 5] the value nears 1 just before 0.4 and is 5 from 0.4 on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return track;
}

}  // namespace

// Finds the first key later than `time` and blends towards it from the key before. Keys [0, 0] and
// [0.4, -35] sampled at 0.1 give t = 0.25, so -8.75.
Vector4 AnimationTrack::Sample(float time) const {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Keyframe& before = *(after - 1);
    if (property == AnimatedProperty::Active) return before.value;
    // Here before.time <= time < after->time, so the divisor is above zero even when keys share a
    // time.
    return lerp(before.value, after->value, (time - before.time) / (after->time - before.time));
}

// A positive length wins even over later keys, which are then not reached. Without tracks or a
// length the result is 0, so callers check it before dividing.
float AnimationState::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (const auto& track : tracks) last = std::max(last, track.keys.back().time);
    return last;
}

std::optional<AnimationState> AnimationState::FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a state must be an object";
        return std::nullopt;
    }
    AnimationState state;
    for (const auto& [key, value] : json.items()) {
        if (key != "name" && key != "loop" && key != "length" && key != "tracks") {
            error = "unknown state key \"" + key + "\"";
            return std::nullopt;
        }
    }
    if (!json.contains("name") || !detail::FromJson(json["name"], state.name) || state.name.empty()) {
        error = "a state needs a name";
        return std::nullopt;
    }
    const std::string where = "state \"" + state.name + "\": ";
    if ((json.contains("loop") && !detail::FromJson(json["loop"], state.loop)) ||
        (json.contains("length") && (!detail::FromJson(json["length"], state.length) || state.length < 0))) {
        error = where + "loop must be a boolean and length a number of seconds";
        return std::nullopt;
    }
    if (!json.contains("tracks") || !json["tracks"].is_array()) {
        error = where + "tracks must be an array";
        return std::nullopt;
    }
    for (const Json& trackJson : json["tracks"]) {
        auto track = trackFromJson(trackJson, error);
        if (!track) {
            // trackFromJson has put its message in `error`; the prefix adds which state it belongs
            // to.
            error = where + error;
            return std::nullopt;
        }
        state.tracks.push_back(std::move(*track));
    }
    return state;
}

}  // namespace engine
