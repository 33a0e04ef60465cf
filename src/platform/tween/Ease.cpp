/*
 * Turns linear progress into eased progress and converts between curves and their names. Evaluate
 * settles both ends itself and passes only progress strictly between 0 and 1 to Curve, so the
 * formulas there need not be exact at the ends. Curve takes its power curves from three shared
 * helpers and its bounces from BounceOut. The name table is indexed by enumerator value, which
 * makes EaseName and ParseEase inverses as long as table and enumeration keep the same order.
 * Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// One swing takes 3 units of 10t, so 0.3 of the progress; the in-out variant below swings once per
// 4.5 units of 20t, or 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float PowIn(float t, float n) {
    return std::pow(t, n);
}
float PowOut(float t, float n) {
    return 1.0f - std::pow(1.0f - t, n);
}
// Both halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875, its mirror image.
float PowInOut(float t, float n) {
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of the same steepness, each shifted to its own low point. Because n equals d
// squared, each piece reaches 1 where the next one begins: at t = 2 / d the second gives 0.25 +
// 0.75 and the third 0.0625 + 0.9375. Changing one constant alone breaks these joins.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects t strictly inside (0, 1). InExpo would give about 0.001 at 0, and the circular curves
// would take the root of a negative number outside the range.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return PowIn(t, 2);
        case Ease::OutQuad:
            return PowOut(t, 2);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.5 it gives about 0.338 - 0.425 = -0.088.
            // OutBack mirrors this and peaks above 1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) *
                                   ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) +
                               2.0f) /
                                  2.0f;
        case Ease::InElastic:
            // The phase offset puts the sine at -1 when t = 1, so the negated product ends at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                                  2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f +
                                  1.0f;
        case Ease::InBounce:
            // The bounce is written once, landing at 1; running it backwards and flipping it gives
            // the version that starts with the bounces.
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only for a value that is none of the enumerators, which is then treated as linear.
    return t;
}

// Must list the names in the order of the enumeration. The assertion below catches a missing or
// extra entry, but not two that are swapped.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == kNames.size());

}  // namespace

// The first test is written as a negation so that NaN also yields 0 instead of passing through the
// curve.
float Evaluate(Ease ease, float t) {
    // Pinning both ends keeps a tween's last write equal to its destination whatever the curve's rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

// A value beyond the table makes at() throw std::out_of_range.
std::string_view EaseName(Ease ease) {
    return kNames.at(static_cast<size_t>(ease));
}

// An exact, case-sensitive search whose index becomes the enumerator: "OutQuad" is found at 5,
// which is Ease::OutQuad.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace tween
