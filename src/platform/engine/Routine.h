#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What a frame-driven routine asks for after one of its steps.
class Wait {
public:
    enum class Kind { NextFrame, Seconds, Done };

    // Resume on the next frame.
    static Wait NextFrame() { return Wait(Kind::NextFrame, 0, false); }
    // Resume on the first frame at least `seconds` of scaled game time later (0 means next frame).
    static Wait Seconds(float seconds) { return Wait(Kind::Seconds, seconds, false); }
    // The same in unscaled time, unaffected by the time scale.
    static Wait SecondsRealtime(float seconds) { return Wait(Kind::Seconds, seconds, true); }
    // The routine has finished.
    static Wait Done() { return Wait(Kind::Done, 0, false); }

    Kind kind() const { return kind_; }
    float seconds() const { return seconds_; }
    bool unscaled() const { return unscaled_; }

private:
    Wait(Kind kind, float seconds, bool unscaled) : kind_(kind), seconds_(seconds), unscaled_(unscaled) {}
    Kind kind_;
    float seconds_;
    bool unscaled_;
};

// One step of a routine: it does a slice of work and says when to be called again. The callable keeps
// its own position between steps (a mutable lambda or a small state object).
using Routine = std::function<Wait()>;
// Identifies a started routine; 0 means none.
using RoutineId = uint64_t;

}  // namespace engine
