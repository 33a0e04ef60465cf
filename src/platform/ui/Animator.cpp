/*
 * Plays named animation states on an object and the objects below it, with optional cross-fades.
 * Play and CrossFade choose the current state and call bind, which pairs its tracks with the
 * objects they move; Update then advances the clocks and has apply sample the tracks, blend them
 * and write the results. The current and previous states are kept as indices into states_, and
 * bindings_ holds track indices into those two states, so the bindings must be rebuilt or cleared
 * whenever either state changes. Writes can run callbacks that call back into the animator.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

// Used in messages; the words match those the state JSON uses.
const char* propertyName(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
            return "position";
        case AnimatedProperty::Scale:
            return "scale";
        case AnimatedProperty::Rotation:
            return "rotation";
        case AnimatedProperty::Alpha:
            return "alpha";
        case AnimatedProperty::Color:
            return "color";
        case AnimatedProperty::Active:
            return "active";
    }
    return "";
}

std::string describe(const std::string& path) {
    return path.empty() ? "the animator's object" : "\"" + path + "\"";
}

// Whether the object has what the property moves.
bool carries(const SceneObject& object, AnimatedProperty property) {
    // Must accept the same components that readProperty and writeProperty look for; the remaining
    // properties need only the transform or the object itself.
    switch (property) {
        case AnimatedProperty::Alpha:
            return object.GetComponent<CanvasGroup>() || object.GetComponent<Graphic>();
        case AnimatedProperty::Color:
            return object.GetComponent<Graphic>() != nullptr;
        default:
            return true;
    }
}

// Returns the value in the layout keyframes use, so that bind can store it and blend can mix it
// with sampled values.
Vector4 readProperty(const SceneObject& object, AnimatedProperty property) {
    const Transform& t = *object.transform();
    switch (property) {
        case AnimatedProperty::Position: {
            const RectTransform* rect = object.rectTransform();
            const Vector2 p = rect ? rect->anchoredPosition() : t.localPosition().xy();
            return {p.x, p.y, 0, 0};
        }
        case AnimatedProperty::Scale:
            return {t.localScale().x, t.localScale().y, 0, 0};
        case AnimatedProperty::Rotation:
            return {t.localEulerAngles().z, 0, 0, 0};
        case AnimatedProperty::Alpha: {
            // A canvas group takes precedence over a graphic. writeProperty makes the same choice;
            // otherwise a fade would start from one component's alpha and write another's.
            if (const auto* group = object.GetComponent<CanvasGroup>()) return {group->alpha(), 0, 0, 0};
            const auto* graphic = object.GetComponent<Graphic>();
            return {graphic ? graphic->alpha() : 1.0f, 0, 0, 0};
        }
        case AnimatedProperty::Color: {
            const auto* graphic = object.GetComponent<Graphic>();
            const Color c = graphic ? graphic->color() : Color::white();
            return {c.r, c.g, c.b, c.a};
        }
        case AnimatedProperty::Active:
            return {object.activeSelf() ? 1.0f : 0.0f, 0, 0, 0};
    }
    return {};
}

// Changes only the components the property owns; the z of position and scale and the x and y
// angles are read back and written unchanged.
void writeProperty(SceneObject& object, AnimatedProperty property, const Vector4& v) {
    Transform& t = *object.transform();
    switch (property) {
        case AnimatedProperty::Position:
            if (RectTransform* rect = object.rectTransform()) {
                rect->SetAnchoredPosition({v.x, v.y});
            } else {
                t.SetLocalPosition({v.x, v.y, t.localPosition().z});
            }
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale({v.x, v.y, t.localScale().z});
            break;
        case AnimatedProperty::Rotation: {
            const Vector3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, v.x});
            break;
        }
        case AnimatedProperty::Alpha:
            if (auto* group = object.GetComponent<CanvasGroup>()) {
                group->SetAlpha(v.x);
            } else if (auto* graphic = object.GetComponent<Graphic>()) {
                graphic->SetAlpha(v.x);
            }
            break;
        case AnimatedProperty::Color:
            if (auto* graphic = object.GetComponent<Graphic>()) graphic->SetColor({v.x, v.y, v.z, v.w});
            break;
        case AnimatedProperty::Active:
            object.SetActive(v.x >= 0.5f);
            break;
    }
}

Vector4 blend(AnimatedProperty property, Vector4 from, const Vector4& to, float weight) {
    // A flag cannot be mixed, so it switches halfway through the fade.
    if (property == AnimatedProperty::Active) return weight >= 0.5f ? to : from;
    // From 350 to 10 the difference is 340, whose remainder is -20, so `from` becomes -10 and the
    // turn covers 20 degrees instead of 340.
    if (property == AnimatedProperty::Rotation) {
        // A shown angle reads in [0, 360); turn the short way towards the state's angle.
        from.x = to.x + std::remainder(from.x - to.x, 360.0f);
    }
    return {LerpUnclamped(from.x, to.x, weight), LerpUnclamped(from.y, to.y, weight),
            LerpUnclamped(from.z, to.z, weight), LerpUnclamped(from.w, to.w, weight)};
}

}  // namespace

// A state with a known name is replaced in its slot, so the indices of the other states stay
// valid.
void Animator::AddState(AnimationState state) {
    const int index = indexOf(state.name);
    if (index < 0) {
        states_.push_back(std::move(state));
        return;
    }
    // The bindings hold track indices of the old state, which may not fit the new one. Playback
    // therefore stops, and the objects keep the values last written.
    if (index == current_ || index == previous_) {
        current_ = previous_ = -1;
        fadeSeconds_ = 0;
        bindings_.clear();
    }
    states_[static_cast<size_t>(index)] = std::move(state);
}

// The pointer refers into states_, so a later AddState may change or move what it points at.
const AnimationState* Animator::FindState(std::string_view name) const {
    const int index = indexOf(name);
    return index < 0 ? nullptr : &states_[static_cast<size_t>(index)];
}

int Animator::indexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Animator::currentState() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return current_ < 0 ? none : states_[static_cast<size_t>(current_)].name;
}

// A looping state counts its rounds: 5 seconds into a 2 second loop gives 2.5, while a state that
// plays once stops at 1. A state without length counts as finished.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationState& state = states_[static_cast<size_t>(current_)];
    const float length = state.duration();
    if (length <= 0) return 1;
    return state.loop ? time_ / length : std::min(time_ / length, 1.0f);
}

// Negative speeds become 0, so time does not run backwards. At 0 a cross-fade stands still too,
// since Update scales its clock by the same speed.
void Animator::SetSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
}

SceneObject* Animator::resolve(const std::string& path) const {
    return path.empty() ? sceneObject() : sceneObject()->Find(path);
}

// With a length of 2, time 5 samples a loop at 1 and a single play at 2. A loop at exactly its
// length is back at 0. The zero check keeps fmod from dividing by zero.
float Animator::sampleTime(int state, float time) const {
    const AnimationState& s = states_[static_cast<size_t>(state)];
    const float length = s.duration();
    if (length <= 0) return 0;
    return s.loop ? std::fmod(time, length) : std::min(time, length);
}

// Makes one binding per object and property, holding the track index on each side or -1 for none.
// If both states rotate "Lid", they share a binding and blend; if only one does, the other index
// stays -1. When one state has two tracks for the same pair, the later one wins.
void Animator::bind(int fromState, int toState) {
    bindings_.clear();
    auto add = [&](int state, bool isTo) {
        const auto& tracks = states_[static_cast<size_t>(state)].tracks;
        for (size_t i = 0; i < tracks.size(); ++i) {
            const AnimationTrack& track = tracks[i];
            SceneObject* target = resolve(track.path);
            // A track that cannot be bound is logged and skipped, and the rest of the state still
            // plays. Objects are looked up again on every bind, so one added later is found by the
            // next.
            if (!target || !carries(*target, track.property)) {
                Log::Error("[Animator] " + name() + ": state \"" + states_[static_cast<size_t>(state)].name +
                               "\" cannot move the " + propertyName(track.property) + " of " +
                               describe(track.path),
                           this);
                continue;
            }
            auto same = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
                return b.target.Get() == target && b.property == track.property;
            });
            // The value showing now is saved before the new state writes anything; apply fades
            // from it when the old side has no track.
            if (same == bindings_.end()) {
                bindings_.push_back({target, track.property, -1, -1, readProperty(*target, track.property)});
                same = bindings_.end() - 1;
            }
            (isTo ? same->toTrack : same->fromTrack) = static_cast<int>(i);
        }
    };
    add(toState, true);
    if (fromState >= 0) add(fromState, false);
}

// `weight` is the share of the current state, from 0 to 1. Needs a current state, and bindings
// made for the present current_ and previous_.
void Animator::apply(float weight) {
    const AnimationState* to = &states_[static_cast<size_t>(current_)];
    const AnimationState* from = previous_ >= 0 ? &states_[static_cast<size_t>(previous_)] : nullptr;
    const float toTime = sampleTime(current_, time_);
    const float fromTime = from ? sampleTime(previous_, previousTime_) : 0;
    // Writing may run callbacks (activation) that replay this animator; work on a copy.
    const std::vector<Binding> bindings = bindings_;
    for (const Binding& b : bindings) {
        SceneObject* target = b.target.Get();
        if (!target) continue;
        const Vector4 fromValue = from && b.fromTrack >= 0
                                      ? from->tracks[static_cast<size_t>(b.fromTrack)].Sample(fromTime)
                                      : b.shown;
        // A property that only the old state moves has no target value, so it goes on following
        // the old state during the fade and then stays where it is.
        const Vector4 toValue =
            b.toTrack >= 0 ? to->tracks[static_cast<size_t>(b.toTrack)].Sample(toTime) : fromValue;
        writeProperty(*target, b.property,
                      weight >= 1 ? toValue : blend(b.property, fromValue, toValue, weight));
    }
}

// Writes the first pose within the call instead of waiting for Update. An unknown name is logged
// and leaves the present state playing.
void Animator::Play(std::string_view name, float normalizedTime) {
    const int index = indexOf(name);
    if (index < 0) {
        Log::Error("[Animator] " + this->name() + ": no state \"" + std::string(name) + "\"", this);
        return;
    }
    current_ = index;
    // The position is a fraction of the length: 0.5 of a 1.2 second state starts at 0.6 seconds.
    time_ = Clamp01(normalizedTime) * states_[static_cast<size_t>(index)].duration();
    completed_ = false;
    previous_ = -1;
    fadeSeconds_ = fadeElapsed_ = 0;
    bind(-1, index);
    apply(1);
}

// Writes nothing itself; the first blended values appear on the next Update. With no state
// playing, previous_ is -1 and the fade starts from the values bind reads off the objects.
void Animator::CrossFade(std::string_view name, float seconds) {
    if (seconds <= 0) {
        Play(name);
        return;
    }
    const int index = indexOf(name);
    if (index < 0) {
        Log::Error("[Animator] " + this->name() + ": no state \"" + std::string(name) + "\"", this);
        return;
    }
    // Interrupting a cross-fade freezes what shows and fades from there.
    previous_ = isFading() ? -1 : current_;
    // Saved before time_ is reset, so the old state plays on from where it was. The separate
    // clocks also let a state fade into itself.
    previousTime_ = time_;
    current_ = index;
    time_ = 0;
    completed_ = false;
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
    bind(previous_, index);
}

void Animator::Update() {
    if (current_ < 0) return;
    const float delta = Time::deltaTime() * speed_;
    time_ += delta;
    float weight = 1;
    if (isFading()) {
        previousTime_ += delta;
        fadeElapsed_ += delta;
        // A 0.5 second fade has weight 0.25 after 0.125 seconds; the cap keeps a long frame from
        // overshooting.
        weight = std::min(fadeElapsed_ / fadeSeconds_, 1.0f);
    }
    apply(weight);
    // The fade is checked again because callbacks run by apply may have called Play, which ends
    // it. Rebinding drops the properties that only the old state moved.
    if (isFading() && weight >= 1) {
        previous_ = -1;
        fadeSeconds_ = fadeElapsed_ = 0;
        bind(-1, current_);
    }
    const AnimationState& state = states_[static_cast<size_t>(current_)];
    // Runs after apply, so listeners find the final pose in place. Looping states do not complete,
    // and completed_ limits the event to one per Play or CrossFade.
    if (!state.loop && !completed_ && time_ >= state.duration()) {
        // Set before raising, because a listener may call Play, which clears it for the new state.
        completed_ = true;
        stateCompleted.Raise(state.name);
    }
}

void Animator::Awake() {
    // A state started before Awake is kept rather than replaced by the default.
    if (!defaultState_.empty() && current_ < 0) Play(defaultState_);
}

// Stores the states through AddState and leaves the vector parameter unused. Returns true whenever
// the key is present, even if its content was reported as bad.
bool Animator::readStates(const TemplateProps& props, std::string_view key, std::vector<AnimationState>&) {
    const Json* states = props.Raw(key);
    if (!states) return false;
    if (!states->is_array()) props.Error(key, "expected an array of states");
    for (const Json& json : states->is_array() ? *states : Json::array()) {
        std::string error;
        auto state = AnimationState::FromJson(json, error);
        if (!state) {
            props.Error(key, error);
            continue;
        }
        // These problems are only reported; the state is still added, and bind skips the tracks it
        // cannot use.
        for (const AnimationTrack& track : state->tracks) {
            const SceneObject* target = resolve(track.path);
            if (!target) {
                props.Error(key, "state \"" + state->name + "\": no object \"" + track.path +
                                     "\" under the animator");
            } else if (!carries(*target, track.property)) {
                props.Error(key, "state \"" + state->name + "\": " + describe(track.path) + " has no " +
                                     (track.property == AnimatedProperty::Color ? "graphic"
                                                                                : "graphic or canvas group") +
                                     " for its " + propertyName(track.property));
            }
        }
        AddState(std::move(*state));
    }
    return true;
}

// Looks the name up among the states already added, so the states must be read first. An unknown
// name is reported and cleared, but the key still counts as read.
bool Animator::readDefaultState(const TemplateProps& props, std::string_view key, std::string& out) const {
    if (!props.Read(key, out)) return false;
    if (!FindState(out)) {
        props.Error(key, "no state \"" + out + "\"");
        out.clear();
    }
    return true;
}

}  // namespace engine
