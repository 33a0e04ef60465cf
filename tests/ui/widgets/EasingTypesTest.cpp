/*
 * Checks the easing curves as plain functions from progress to eased value, without an engine or
 * any time passing. The full list is tested for its order and exact end points, then single curves
 * at hand-computed points, then the power family against independent formulas. The last test pins
 * down the places where elastic and bounce curves jump or overshoot. Callers that animate with
 * these curves depend on exact ends, but must expect values outside 0 to 1 in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/widgets/EasingTypes.h"

namespace {

// The position in the list is part of the contract: the indices checked at the end fix which curve
// a number selects, so inserting or reordering entries breaks this test. The ends are compared
// exactly, because an animation finishing at 0.999 would miss its target.
TEST(EasingTypes, AllThirtyFourCurvesRunFromZeroToOneInDeclarationOrder) {
    const auto& all = EasingTypes::All();
    ASSERT_EQ(all.size(), 34u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("curve " + std::to_string(i));
        // The entries are function pointers called on the next lines, so a null one has to end the
        // test here.
        ASSERT_NE(all[i], nullptr);
        EXPECT_EQ(all[i](0.0f), 0.0f);
        EXPECT_EQ(all[i](1.0f), 1.0f);
    }
    EXPECT_EQ(all[0], EasingTypes::_0_InOut);
    EXPECT_EQ(all[10], EasingTypes::_4_InOutReverse);
    EXPECT_EQ(all[13], EasingTypes::Swing_InOut);
    EXPECT_EQ(all[23], EasingTypes::Swing_In);
    EXPECT_EQ(all[26], EasingTypes::_3_Out);
    EXPECT_EQ(all[33], EasingTypes::Swing_Out);
}

TEST(EasingTypes, SamplePoints) {
    struct Case {
        const char* name;
        EasingType curve;
        float p;
        float expected;
    };
    // The values follow from the curve shapes. _3_InOut at 0.75 is 1 - 0.5 * 0.5^3 = 0.9375, and
    // Bounce_In at 0.49 mirrors Bounce_Out at 0.51: 1 - 0.74 = 0.26. Just below 1 Bounce_Out gives
    // 0.9808, so its exact end value is a small jump. The last two rows show that progress is not
    // clamped: 2^2 = 4 and 1 - 2^2 = -3.
    const Case cases[] = {
        {"_0_InOut", EasingTypes::_0_InOut, 0.3f, 0.3f},
        {"_2_InOut", EasingTypes::_2_InOut, 0.25f, 0.125f},
        {"_2_InOut", EasingTypes::_2_InOut, 0.75f, 0.875f},
        {"_3_InOut", EasingTypes::_3_InOut, 0.75f, 0.9375f},
        {"_3_Out", EasingTypes::_3_Out, 0.5f, 0.875f},
        {"_2_Out", EasingTypes::_2_Out, 0.5f, 0.75f},
        {"_4_In", EasingTypes::_4_In, 0.5f, 0.0625f},
        {"_2_InOutReverse", EasingTypes::_2_InOutReverse, 0.25f, 0.375f},
        {"_3_InOutReverse", EasingTypes::_3_InOutReverse, 0.75f, 0.5625f},
        {"_1_Out", EasingTypes::_1_Out, 0.5f, std::sqrt(0.5f)},
        {"_1_In", EasingTypes::_1_In, 0.5f, 1.0f - std::sqrt(0.5f)},
        {"_1_InOut", EasingTypes::_1_InOut, 0.25f, 0.14644661f},
        {"Bounce_Out", EasingTypes::Bounce_Out, 0.34f, 1.0f},
        {"Bounce_Out", EasingTypes::Bounce_Out, 0.51f, 0.74f},
        {"Bounce_Out", EasingTypes::Bounce_Out, std::nextafter(1.0f, 0.0f), 0.9808f},
        {"Bounce_In", EasingTypes::Bounce_In, 0.49f, 0.26f},
        {"Bounce_InOut", EasingTypes::Bounce_InOut, 0.5f, 0.5f},
        {"Bounce_InOut", EasingTypes::Bounce_InOut, 0.6f, 0.5f + 0.5f * 0.2f / 0.34f},
        {"Swing_In", EasingTypes::Swing_In, 0.5f, -0.125f},
        {"Swing_Out", EasingTypes::Swing_Out, 0.5f, 1.125f},
        {"Swing_InOut", EasingTypes::Swing_InOut, 0.25f, -0.125f},
        {"Elastic_Out", EasingTypes::Elastic_Out, 0.5f,
         1.0f + std::pow(2.0f, -5.0f) * std::sin(3.5f * 3.1415927f)},
        {"Elastic_In", EasingTypes::Elastic_In, 0.99f, 1.0f},
        {"_2_In outside [0, 1]", EasingTypes::_2_In, 2.0f, 4.0f},
        {"_2_Out outside [0, 1]", EasingTypes::_2_Out, -1.0f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.p));
        EXPECT_NEAR(c.curve(c.p), c.expected, 2e-6f);
    }
    // A null curve means linear: the progress comes back unchanged.
    EXPECT_EQ(Easing::Ease(0.3f, nullptr), 0.3f);
    EXPECT_EQ(Easing::Ease(0.5f, EasingTypes::Swing_Out), 1.125f);
}

TEST(EasingTypes, PowerCurvesOfBothParitiesAgreeWithTheirClosedForms) {
    for (int n = 2; n <= 7; ++n) {
        // Samples start at 0.05 and advance by 0.1, which keeps them away from 0.5, where the two
        // halves of the in-out formulas meet.
        for (float p = 0.05f; p < 1.0f; p += 0.1f) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", p = " + std::to_string(p));
            const double q = 2.0 * p;
            // The bases 2 - q and 1 - p stay positive, so one formula serves odd and even n
            // without a sign change. The reference is computed in double to keep its own rounding
            // far below the tolerance.
            const double inOut = q < 1 ? 0.5 * std::pow(q, n) : 1 - 0.5 * std::pow(2 - q, n);
            EXPECT_NEAR(Power::EaseInOut(p, n), inOut, 1e-5);
            EXPECT_NEAR(Power::EaseOut(p, n), 1 - std::pow(1.0 - p, n), 1e-5);
            // The reverse form eases out in the first half and in during the second, so it is flat
            // around the middle. For n = 2 and p = 0.25 it gives 0.5 * (1 - 0.5^2) = 0.375.
            const double reverse =
                p < 0.5 ? 0.5 * (1 - std::pow(1 - 2.0 * p, n)) : 0.5 * std::pow(2 * (p - 0.5), n) + 0.5;
            EXPECT_NEAR(Power::EaseInOutReverse(p, n), reverse, 1e-5);
        }
    }
}

TEST(EasingTypes, ElasticAndBounceSpecialCases) {
    EXPECT_LT(EasingTypes::Elastic_In(0.98f), 0.0f);
    EXPECT_EQ(EasingTypes::Elastic_In(0.99f), 1.0f);
    // nextafter gives the largest float below 0.99, the last input before the curve switches to
    // exactly 1.
    EXPECT_NEAR(EasingTypes::Elastic_In(std::nextafter(0.99f, 0.0f)), -0.2f, 0.01f)
        << "the jump to 1 comes from about -0.2";
    EXPECT_EQ(EasingTypes::Elastic_Out(0.0f), 0.0f);
    // Elastic_Out is exactly 0 only at 0 itself; the smallest progress already puts it near 1.
    EXPECT_NEAR(EasingTypes::Elastic_Out(1e-6f), 1.0f, 1e-3f);
    // The in-out curve jumps from about 0 to about 1 in the middle.
    EXPECT_NEAR(EasingTypes::Elastic_InOut(0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(EasingTypes::Elastic_InOut(std::nextafter(0.5f, 1.0f)), 1.0f, 1e-4f);
    // Overshoot of the swing and elastic out curves.
    float swingMax = 0, elasticMax = 0;
    // Dividing an integer counter makes the first and last samples exactly 0 and 1, which adding
    // up 0.01 would not guarantee.
    for (int i = 0; i <= 100; ++i) {
        swingMax = std::max(swingMax, EasingTypes::Swing_Out(i / 100.0f));
        elasticMax = std::max(elasticMax, EasingTypes::Elastic_Out(i / 100.0f));
    }
    EXPECT_NEAR(swingMax, 1.1317f, 1e-3f);
    EXPECT_NEAR(elasticMax, 1.6f, 0.1f);
    EXPECT_EQ(EasingTypes::Bounce_Out(0.0f), 0.0f);
    EXPECT_EQ(EasingTypes::Bounce_Out(1.0f), 1.0f);
}

}  // namespace
