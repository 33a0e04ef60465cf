#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Tween.h"

// A displayed number that rolls linearly to each new value over a fixed time, retargeting from the value
// on screen so that it never jumps back. Idle or animating: animating starts with any Animate (a delayed
// one counts from the call) and ends with the roll's completion, Force or Stop. Not copyable: its tweens
// call back into it; destroying it kills them.
template <class V>
class SmoothSetter {
public:
    // `doSetter` shows a value (may be empty: values are tracked but not shown); `duration` in seconds.
    SmoothSetter(std::function<void(V)> doSetter, float duration)
        : _duration(duration), _setter(std::move(doSetter)) {}
    ~SmoothSetter();
    SmoothSetter(const SmoothSetter&) = delete;
    SmoothSetter& operator=(const SmoothSetter&) = delete;

    // Shows `value` (a running roll goes on).
    void set(V value);
    // Cancels any roll or pending start and shows `value` at once.
    void Force(V value);
    // Idle: Force. Animating towards another value: retarget. Otherwise nothing.
    void Check(V value);
    // Rolls from the value on screen to `value`.
    void Animate(V value);
    // Shows `startValue` at once, then rolls to `endValue`.
    void Animate(V startValue, V endValue);
    // After `delay` seconds (nothing changes on screen meanwhile), Animate(startValue, endValue).
    void Animate(V startValue, V endValue, float delay);

    V lastValue() const { return _lastValue; }
    V finalValue() const { return _finalValue; }
    bool isAnimating() const { return _isAnimating; }

protected:
    void show(V value);
    void kill();

    V _lastValue{};       // the value last shown
    V _finalValue{};      // target of the current or last animation
    float _duration = 0;  // seconds of one roll
    tween::Tween _tween;  // the running roll or pending delayed start
    std::function<void(V)> _setter;
    bool _isAnimating = false;
};

class SmoothFloatSetter : public SmoothSetter<float> {
public:
    using SmoothSetter::SmoothSetter;
};

// Shows the rolled values truncated toward zero.
class SmoothIntSetter : public SmoothSetter<int32_t> {
public:
    using SmoothSetter::Animate;
    using SmoothSetter::SmoothSetter;

    // After `delay` seconds, Animate(value); animating (towards `value`) from the call on.
    void Animate(int32_t value, float delay);
    // Cancels any roll or pending start; the display stays as it is.
    void Stop();
};

extern template class SmoothSetter<float>;
extern template class SmoothSetter<int32_t>;
