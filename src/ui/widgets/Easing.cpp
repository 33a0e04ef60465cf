/*
 * Evaluates the easing formulas as pure functions of the progress, so calls share no state and
 * need no order. The power curves take their signs from SignOfParity, and the bounce curves end up
 * in BounceSegments, which walks the width and height tables. The in-out curves squeeze one shape
 * into each half of the progress.
 */
#include "ui/widgets/Easing.h"

#include <cmath>

namespace {

// Cancels the sign that a negative base keeps under an odd power and loses under an even one.
int SignOfParity(int power) {
    return power % 2 != 0 ? 1 : -1;
}

// The float overloads, so that no argument is widened to double.
float PowF(float base, float exponent) {
    return std::pow(base, exponent);
}
float SinF(float x) {
    return std::sin(x);
}

// Finds the segment holding x and returns a parabola that is 1 at both its ends and 1 - height in
// its middle. The second segment, for example, dips to 0.74.
float BounceSegments(float x) {
    for (int i = 0; i < 4; ++i) {
        if (x <= Bounce::widths[i]) {
            const float u = x / Bounce::widths[i];
            return 1.0f - 4.0f * Bounce::heights[i] * u * (1.0f - u);
        }
        x -= Bounce::widths[i];
    }
    return 1.0f;
}

}  // namespace

float Easing::Ease(float percent, EasingType type) {
    return type ? type(percent) : percent;
}

float Power::EaseIn(float s, int power) {
    return PowF(s, static_cast<float>(power));
}

float Power::EaseOut(float s, int power) {
    const int sign = SignOfParity(power);
    return static_cast<float>(sign) * (PowF(s - 1.0f, static_cast<float>(power)) + static_cast<float>(sign));
}

float Power::EaseInOut(float s, int power) {
    const int sign = SignOfParity(power);
    const float q = s * 2.0f;
    // For power 2, s = 0.25 gives 0.5 * 0.5^2 = 0.125; s = 0.75 takes the branch below and gives
    // 0.875.
    if (q < 1.0f) return 0.5f * PowF(q, static_cast<float>(power));
    const float inner = PowF(q - 2.0f, static_cast<float>(power)) + static_cast<float>(2 * sign);
    return static_cast<float>(sign * 0.5 * static_cast<double>(inner));
}

float Power::EaseInOutReverse(float percent, int power) {
    const int sign = SignOfParity(power);
    if (percent < 0.5f) {
        return static_cast<float>(sign) *
               (PowF(2.0f * percent - 1.0f, static_cast<float>(power)) + static_cast<float>(sign)) * 0.5f;
    }
    return 0.5f * PowF(2.0f * (percent - 0.5f), static_cast<float>(power)) + 0.5f;
}

float Sine::EaseIn(float s) {
    return SinF(HalfPi * s - HalfPi) + 1.0f;
}

float Sine::EaseOut(float s) {
    return SinF(HalfPi * s);
}

float Sine::EaseInOut(float s) {
    return (SinF(Pi * s - HalfPi) + 1.0f) * 0.5f;
}

float Elastic::EaseIn(float _percent) {
    // At 1 the sine is practically 0, so without this the curve would end near 0 instead of 1.
    if (static_cast<double>(_percent) >= 0.99) return 1.0f;
    return PowF(value, power * (_percent - 1.0f)) * SinF(bouncesOut * _percent) * scale;
}

float Elastic::EaseOut(float _percent) {
    if (_percent == 0.0f) return 0.0f;
    const float q = 1.0f - _percent;
    return 1.0f - PowF(value, power * (q - 1.0f)) * SinF(bouncesOut * q) * scale;
}

float Elastic::EaseInOut(float _percent) {
    if (_percent <= 0.5f) {
        const float t = 2.0f * _percent;
        return 0.5f * scale * PowF(value, power * (t - 1.0f)) * SinF(bouncesOut * t);
    }
    const float t = 2.0f * (1.0f - _percent);
    return 1.0f - 0.5f * scale * PowF(value, power * (t - 1.0f)) * SinF(bouncesOut * t);
}

float Bounce::EaseOut(float a) {
    // Progress 1 falls inside the last segment (0.12 of 0.15), where the parabola gives about
    // 0.98, so the exact end needs its own case.
    if (a == 1.0f) return 1.0f;
    // The shift by half a width starts the curve at the bottom of the first parabola, at 0.
    return BounceSegments(a + widths[0] / 2.0f);
}

float Bounce::Out(float a) {
    const float x = a + widths[0] / 2.0f;
    if (x < widths[0]) return x / (widths[0] / 2.0f) - 1.0f;
    return EaseOut(a);
}

float Bounce::EaseIn(float a) {
    return 1.0f - EaseOut(1.0f - a);
}

float Bounce::EaseInOut(float a) {
    if (a <= 0.5f) return 0.5f * (1.0f - Out(1.0f - 2.0f * a));
    return 0.5f * Out(2.0f * a - 1.0f) + 0.5f;
}

float Swing::EaseIn(float a) {
    // Negative until a = 2/3: a = 0.5 gives 0.25 * (1.5 - 2) = -0.125.
    return a * a * ((scale + 1.0f) * a - scale);
}

float Swing::EaseOut(float a) {
    const float t = a - 1.0f;
    return t * t * ((scale + 1.0f) * t + scale) + 1.0f;
}

float Swing::EaseInOut(float a) {
    if (a <= 0.5f) {
        const float t = 2.0f * a;
        return 0.5f * t * t * ((scaleInOut + 1.0f) * t - scaleInOut);
    }
    const float t = 2.0f * a - 2.0f;
    return 0.5f * t * t * ((scaleInOut + 1.0f) * t + scaleInOut) + 1.0f;
}
