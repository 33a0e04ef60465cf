#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Animator.h"
#include "ui/widgets/Countdown.h"

// The weekly-event tag of a board block: at random times it plays its two animation states (the first,
// then at once the second) and, on its own random timer, flips horizontally. Template settings:
// "_animator" (reference), "_clipName" (the state played last), "_clipName2" (the state played first).
class TagAnimController : public engine::Component {
    ENGINE_TYPE_NAME(TagAnimController)

public:
    engine::Ref<engine::Animator> _animator;
    std::string _clipName;
    std::string _clipName2;
    engine::Ref<Countdown> _countdownAnim;  // the pending animation timer
    engine::Ref<Countdown> _countdownFlip;  // the pending flip timer

    // Ends the timers of an earlier Init, stops the animator, flips at random (even odds), and starts
    // the animation timer and the flip timer, each 1 to 20 s away.
    void Init();
    // Plays `_clipName2`, then `_clipName` 0.001 s later; the next play comes 15 to 30 s later.
    void anim();
    // Mirrors the object horizontally; the next flip comes 15 to 30 s later.
    void flip();

    void Configure(const engine::TemplateProps& props) override;

private:
    void mirror();
};
