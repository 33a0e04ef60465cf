#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/AnimationState.h"

namespace engine {

// The animation-state component: named states (see AnimationState), one of which plays at a time,
// moving properties of its object and of objects below it; a cross-fade blends from what shows to
// the next state over a time. State time moves with the scaled frame time times speed(), in Update
// while the component is enabled; Play and CrossFade work on a disabled animator too (Play shows the
// state's first values at once). Template settings:
//   { "type": "Animator", "states": [ <state>, ... ], "defaultState": "chest-static", "speed": 1 }
// Every track's object (and its graphic or canvas group, for alpha and colour) must exist when the
// template is built; the default state plays when the component awakes.
class Animator final : public Component {
    ENGINE_TYPE_NAME(Animator)

public:
    // Adds a state, replacing one of the same name; replacing the state that plays (or the one a
    // cross-fade leaves) stops the animator where it is.
    void AddState(AnimationState state);
    // Null when there is none of that name.
    const AnimationState* FindState(std::string_view name) const;
    const std::vector<AnimationState>& states() const { return states_; }

    // Starts the state at `normalizedTime` (0..1 of its length) and shows its values there at once.
    // An unknown name is logged as an error and changes nothing.
    void Play(std::string_view name, float normalizedTime = 0);
    // Starts the state from its beginning and blends every property it or the state it leaves moves,
    // from what shows now to the new state's values, over `seconds` of state time. A property only the
    // old state moves stays where the old state leaves it. Seconds <= 0 is Play.
    void CrossFade(std::string_view name, float seconds);

    // The state that plays (the one faded to during a cross-fade); empty before the first Play.
    const std::string& currentState() const;
    // Seconds since the current state started.
    float time() const { return time_; }
    // Time over the state's length: capped at 1 for a state that plays once; for a looping state the
    // integer part counts the loops done. 0 with no state, 1 for a state of no length.
    float normalizedTime() const;
    bool isFading() const { return fadeSeconds_ > 0; }
    float speed() const { return speed_; }
    // Negative speeds are taken as 0.
    void SetSpeed(float speed);

    // Raised with the state's name once a state that plays once reaches its end; looping states
    // never complete.
    Event<const std::string&> stateCompleted;

protected:
    void Awake() override;
    void Update() override;

private:
    // One property of one object that the playback writes.
    struct Binding {
        Ref<SceneObject> target;
        AnimatedProperty property = AnimatedProperty::Position;
        int fromTrack = -1;  // track of the state faded from; -1: blend from `shown`
        int toTrack = -1;    // track of the current state; -1: keep the from value
        Vector4 shown;       // the value when the binding was made
    };

    int indexOf(std::string_view name) const;
    // Binds the tracks of the two states (-1 for none); objects that are missing are logged.
    void bind(int fromState, int toState);
    // Writes every binding: from-values blended towards current-state values by `weight` (0..1).
    void apply(float weight);
    // The state's time to sample at: wrapped for a looping state, capped at its length otherwise.
    float sampleTime(int state, float time) const;
    // The object a track's path names, or null.
    SceneObject* resolve(const std::string& path) const;

    std::vector<AnimationState> states_;
    std::string defaultState_;
    float speed_ = 1;

    int current_ = -1;
    float time_ = 0;  // seconds of state time
    bool completed_ = false;
    int previous_ = -1;  // the state a cross-fade leaves; -1 when none or when fading from frozen values
    float previousTime_ = 0;
    float fadeSeconds_ = 0;  // 0 when not fading
    float fadeElapsed_ = 0;
    std::vector<Binding> bindings_;

    // Adds the states of the setting (to `states`, the animator's own list), each checked against the
    // objects below the animator.
    bool readStates(const TemplateProps& props, std::string_view key, std::vector<AnimationState>& states);
    // A default state must be one of the states.
    bool readDefaultState(const TemplateProps& props, std::string_view key, std::string& out) const;

    ENGINE_COMPONENT_FIELDS(Animator, Component) {
        ENGINE_FIELD(states_, "states", field::ReadWith(&Animator::readStates));
        ENGINE_FIELD(defaultState_, "defaultState", field::ReadWith(&Animator::readDefaultState));
        ENGINE_FIELD(speed_, "speed", field::Through(&Animator::SetSpeed));
    }
};

}  // namespace engine
