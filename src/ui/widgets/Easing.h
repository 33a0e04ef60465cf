#pragma once

// The game's easing curve families. Every curve maps the linear progress of an animation (0 at its
// start, 1 at its end) to the eased progress it applies. Nothing is clamped: the swing curves
// overshoot and the elastic ones oscillate beyond [0, 1], and inputs outside [0, 1] go through the same
// formulas. All arithmetic is single precision (float power and sine) unless a function says otherwise.

// A curve: eased progress for a linear progress. May be empty (null), which `Easing::Ease` treats as
// linear.
using EasingType = float (*)(float);

class Easing {
public:
    // `type(percent)`, or `percent` unchanged when `type` is empty.
    static float Ease(float percent, EasingType type);
};

// Power curves p^n. `power` is the exponent n; s below is +1 for odd n and -1 for even n.
class Power {
public:
    static float EaseIn(float s, int power);
    // s x ((p - 1)^n + s): 1 - (p - 1)^n for even n, 1 + (p - 1)^n for odd n.
    static float EaseOut(float s, int power);
    // Slow at both ends; the second half is evaluated in double precision and rounded to float.
    static float EaseInOut(float s, int power);
    // Fast at both ends, slow in the middle.
    static float EaseInOutReverse(float percent, int power);
};

class Sine {
public:
    static constexpr float HalfPi = 1.5707964f;
    static constexpr float Pi = 3.1415927f;

    static float EaseIn(float s);
    static float EaseOut(float s);
    static float EaseInOut(float s);
};

class Elastic {
public:
    static constexpr float value = 2.0f;
    static constexpr float power = 10.0f;
    static constexpr float bouncesOut = -21.99115f;  // -7 pi
    static constexpr float bouncesIn = 18.849556f;   // 6 pi; read by no curve
    static constexpr float scale = 1.0f;

    // 2^(10(p - 1)) x sin(-7 pi p), and exactly 1 from p = 0.99 (compared in double precision) on.
    static float EaseIn(float _percent);
    // 1 + 2^(-10p) x sin(7 pi p); exactly 0 at p = 0.
    static float EaseOut(float _percent);
    static float EaseInOut(float _percent);
};

class Bounce {
public:
    static constexpr float widths[4] = {0.68f, 0.34f, 0.2f, 0.15f};
    static constexpr float heights[4] = {1.0f, 0.26f, 0.11f, 0.03f};

    static float EaseIn(float a);
    // A rising half parabola to 1 at a = 0.34, then three bounces; exactly 1 at a = 1.
    static float EaseOut(float a);
    static float EaseInOut(float a);
    // Out with its first segment replaced by a straight rise a / 0.34; used by the in-out curve.
    static float Out(float a);
};

// Overshooting ("back") curves.
class Swing {
public:
    static constexpr float scale = 2.0f;
    static constexpr float scaleInOut = 3.0f;

    static float EaseIn(float a);
    static float EaseOut(float a);
    static float EaseInOut(float a);
};
