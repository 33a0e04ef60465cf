/*
 * Drives one displayed number with a single tween slot: a new roll, a delayed start, Force and
 * Stop each kill whatever `_tween` holds, so two of them never write side by side. The frames of a
 * roll store what they show in `_lastValue`, which is also where the next roll begins.
 * `_isAnimating` is kept by hand next to the tween, because kill() does not touch it.
 */
#include "ui/widgets/SmoothSetters.h"

#include "foundation/TweenUtils.h"

template <class V>
SmoothSetter<V>::~SmoothSetter() {
    kill();
}

template <class V>
void SmoothSetter<V>::show(V value) {
    if (_setter) _setter(value);
}

template <class V>
void SmoothSetter<V>::kill() {
    TweenUtils::TryKill(_tween);
}

template <class V>
void SmoothSetter<V>::set(V value) {
    _lastValue = value;
    show(value);
}

template <class V>
void SmoothSetter<V>::Force(V value) {
    kill();
    _isAnimating = false;
    _lastValue = value;
    show(value);
}

template <class V>
void SmoothSetter<V>::Check(V value) {
    // Comparing with the target lets a caller pass the same value every frame without restarting
    // the roll.
    if (!_isAnimating) {
        Force(value);
    } else if (value != _finalValue) {
        Animate(value);
    }
}

template <class V>
void SmoothSetter<V>::Animate(V value) {
    _isAnimating = true;
    _finalValue = value;
    kill();
    // A roll to 100 that Animate(10) cuts off at 40 goes from 40 to 10, again over the full
    // `_duration`.
    _tween = TweenUtils::DOFloat(
        [this](float v) {
            _lastValue = static_cast<V>(v);
            show(_lastValue);
        },
        static_cast<float>(_lastValue), static_cast<float>(value), _duration, tween::Ease::Linear);
    TweenUtils::OnCompleteSafe(_tween, [this] { _isAnimating = false; });
}

template <class V>
void SmoothSetter<V>::Animate(V startValue, V endValue) {
    _isAnimating = true;
    _lastValue = startValue;
    _finalValue = endValue;
    show(startValue);
    Animate(endValue);
}

template <class V>
void SmoothSetter<V>::Animate(V startValue, V endValue, float delay) {
    // Set at the call rather than after the delay, so a Check for the same target leaves the
    // pending start alone.
    _finalValue = endValue;
    _isAnimating = true;
    kill();
    _tween = TweenUtils::DOAction(delay, [this, startValue, endValue] { Animate(startValue, endValue); });
}

void SmoothIntSetter::Animate(int32_t value, float delay) {
    _finalValue = value;
    _isAnimating = true;
    kill();
    _tween = TweenUtils::DOAction(delay, [this, value] { SmoothSetter::Animate(value); });
}

void SmoothIntSetter::Stop() {
    kill();
    _isAnimating = false;
}

template class SmoothSetter<float>;
template class SmoothSetter<int32_t>;
