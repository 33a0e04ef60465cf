/*
 * Pins down the easing curves behind Evaluate, EaseName and ParseEase. A table of curves is run
 * through the rules they share: fixed ends, clamped time, names that parse back and symmetry. A
 * second table compares single points with values worked out by hand, and a sweep measures how far
 * Back and Elastic leave the 0 to 1 range. No engine or clock is involved, so the tests can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using tween::Ease;

namespace {

// The loop over shared rules sees only what is listed here, so a new curve has to be added by hand
// to be covered.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(TweenEase, EveryCurveRunsFromZeroToOneAndNamesRoundTrip) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(std::string(tween::EaseName(ease)));
        // Exact comparison on purpose: a tween must land on its target with no rounding error left
        // over.
        EXPECT_EQ(tween::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(tween::Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(tween::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(tween::Evaluate(ease, 1.5f), 1.0f);
        EXPECT_EQ(tween::ParseEase(tween::EaseName(ease)), ease);
        // In-out curves are point-symmetric about the middle.
        if (tween::EaseName(ease).substr(0, 5) == "InOut") {
            EXPECT_NEAR(tween::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
            // Symmetry means f(t) + f(1 - t) = 1. InOutCubic gives 4 * 0.2^3 = 0.032 at 0.2 and
            // 0.968 at 0.8.
            EXPECT_NEAR(tween::Evaluate(ease, 0.2f) + tween::Evaluate(ease, 0.8f), 1.0f, 1e-5f);
        }
    }
    EXPECT_FALSE(tween::ParseEase("OutCubicc").has_value());
}

TEST(TweenEase, SampleValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values follow from the formulas: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and InExpo is
    // 2^-5 = 0.03125. OutBounce touches 1 at 1/2.75 and 2/2.75 and dips to 0.75 between them.
    // InBounce is its mirror, 1 - 0.765625 = 0.234375 at 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tween::EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEase, BackOvershootsAndElasticOscillates) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        outBackMax = std::max(outBackMax, tween::Evaluate(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, tween::Evaluate(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, tween::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_NEAR(outBackMax, 1.1, 0.01);  // the usual 10 % overshoot
    EXPECT_NEAR(inBackMin, -0.1, 0.01);
    EXPECT_GT(outElasticMax, 1.3f);
}

}  // namespace
