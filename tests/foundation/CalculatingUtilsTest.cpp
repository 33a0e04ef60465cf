/*
 * Pins down the number, comparison, weighted choice and conversion helpers, mostly at their edges:
 * null, NaN, exact halves, overflow, empty lists and lists of unequal length. The helpers are
 * called directly without a fixture. Tests that depend on chance seed the shared random generator
 * first, so their counts repeat from run to run, and tests that care about logging hold a log
 * capture for their duration. Expected values are written out as literals, so a changed rounding
 * or tie rule shows up as a failed line.
 */
#include "foundation/CalculatingUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "foundation/CompareUtil.h"
#include "foundation/CustomCalculatingUtils.h"
#include "foundation/MathUtils.h"
#include "foundation/OtherUtils.h"
#include "platform/engine/Random.h"
#include "support/LogCapture.h"

namespace {

struct Record {
    int value = 0;
};
// The defaulted operator== compares the content, so two separate records with the same value are
// equal, even when equals is given raw or shared pointers to them.
struct ValueRecord {
    int value = 0;
    bool operator==(const ValueRecord&) const = default;
};

}  // namespace

// Null equals null whatever type carries it, be it nullptr, a null char pointer or an empty
// optional. Null and the empty string stay different.
TEST(CalculatingUtilsEquals, NullSafeEquality) {
    const char* nullText = nullptr;
    const std::optional<std::string> none;
    EXPECT_TRUE(CalculatingUtils::equals(nullptr, nullptr));
    EXPECT_TRUE(CalculatingUtils::equals(none, std::nullopt));
    EXPECT_TRUE(CalculatingUtils::equals(nullText, none));
    EXPECT_FALSE(CalculatingUtils::equals(none, ""));
    EXPECT_FALSE(CalculatingUtils::equals(nullText, ""));
    EXPECT_TRUE(CalculatingUtils::equals(std::optional<std::string>("a"), "a"));
    EXPECT_TRUE(CalculatingUtils::equals(std::string("ab"), "ab"));
    EXPECT_TRUE(CalculatingUtils::notEquals(std::string("ab"), "abc"));
    EXPECT_TRUE(CalculatingUtils::equals(3, 3));
    // NaN counts as equal to NaN here, unlike with the built-in ==, which gives false.
    EXPECT_TRUE(CalculatingUtils::equals(std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::quiet_NaN()));

    // Records without an equality of their own compare by identity, also through pointers.
    const Record a{1};
    const Record b{1};
    EXPECT_TRUE(CalculatingUtils::equals(a, a));
    EXPECT_FALSE(CalculatingUtils::equals(a, b));
    EXPECT_FALSE(CalculatingUtils::equals(&a, &b));
    EXPECT_FALSE(CalculatingUtils::equals(&a, static_cast<const Record*>(nullptr)));
    const ValueRecord c{1};
    const ValueRecord d{1};
    EXPECT_TRUE(CalculatingUtils::equals(&c, &d));
    EXPECT_TRUE(CalculatingUtils::equals(std::make_shared<ValueRecord>(c), std::make_shared<ValueRecord>(d)));
}

// An exact half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while other values go
// to the nearest whole number. With a digits argument the value is scaled by a power of ten,
// rounded by the same rule and scaled back.
TEST(CalculatingUtilsRound, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(CalculatingUtils::Round(2.5f), 2);
    EXPECT_EQ(CalculatingUtils::Round(3.5f), 4);
    EXPECT_EQ(CalculatingUtils::Round(-2.5f), -2);
    EXPECT_EQ(CalculatingUtils::Round(-2.6f), -3);
    EXPECT_EQ(CalculatingUtils::Round(2.4999998f), 2);
    EXPECT_EQ(CalculatingUtils::Round(0.49999997f), 0);
    // A result too large for 32 bits stops at the greatest int32_t; a plain cast of such a float
    // would be undefined behaviour.
    EXPECT_EQ(CalculatingUtils::Round(1e20f), std::numeric_limits<int32_t>::max());

    // The float products 12.5, 14.5 and 15.5 are exact halves; 0.295f x 100 is 29.499998, no half.
    EXPECT_FLOAT_EQ(CalculatingUtils::Round(0.125f, 2), 0.12f);
    EXPECT_FLOAT_EQ(CalculatingUtils::Round(0.145f, 2), 0.14f);
    EXPECT_FLOAT_EQ(CalculatingUtils::Round(0.155f, 2), 0.16f);
    EXPECT_FLOAT_EQ(CalculatingUtils::Round(0.295f, 2), 0.29f);
    // Scaled by 1000 this is the half -1234.5, and the even -1234 wins over -1235.
    EXPECT_FLOAT_EQ(CalculatingUtils::Round(-1.2345f, 3), -1.234f);
    // Negative digits round to the left of the decimal point: 1234 becomes 12.34, then 12, then
    // 1200.
    EXPECT_FLOAT_EQ(CalculatingUtils::Round(1234.0f, -2), 1200.0f);

    EXPECT_FLOAT_EQ(CalculatingUtils::Rounddown(1.239f, 2), 1.23f);
    EXPECT_FLOAT_EQ(CalculatingUtils::Roundup(1.231f, 2), 1.24f);
    // Down means towards minus infinity and not towards zero, so a negative value grows in size:
    // -1.231 becomes -1.24, and -0.5 becomes -1.
    EXPECT_FLOAT_EQ(CalculatingUtils::Rounddown(-1.231f, 2), -1.24f);
    EXPECT_EQ(CalculatingUtils::Rounddown(-0.5f), -1);
    EXPECT_EQ(CalculatingUtils::Roundup(0.1f), 1);
}

TEST(CalculatingUtilsLerp, MapsBetweenRanges) {
    // The third argument is located in the range given by the last two and carried over to the
    // range given by the first two. 15 lies halfway from 10 to 20, giving 50; 30 lies two lengths
    // in, giving 200 unless the clamped form holds it at 100.
    EXPECT_FLOAT_EQ(CalculatingUtils::SpecialLerp(0, 100, 15, 10, 20), 50);
    EXPECT_FLOAT_EQ(CalculatingUtils::SpecialLerp(0, 100, 30, 10, 20), 200);
    EXPECT_FLOAT_EQ(CalculatingUtils::SpecialLerpClamp(0, 100, 30, 10, 20), 100);
    EXPECT_FLOAT_EQ(CalculatingUtils::SpecialLerpClamp(0, 100, 5, 10, 20), 0);
    // A count of 0 turns centring off, leaving index times spacing: 2 x 10 = 20.
    EXPECT_FLOAT_EQ(CalculatingUtils::TablePosition(2, 10, 0), 20);
    // Three items centred on 0: -10, 0, 10.
    EXPECT_FLOAT_EQ(CalculatingUtils::TablePosition(0, 10, 3), -10);
    EXPECT_FLOAT_EQ(CalculatingUtils::TablePosition(2, 10, 3), 10);
    // The second angle is shifted by a full turn when that brings it within 180 degrees of the
    // first. From 10, the target 350 becomes -10, a turn of 20 instead of 340; 100 is only 90 away
    // and stays.
    EXPECT_FLOAT_EQ(CalculatingUtils::DesAngle180(10, 350), -10);
    EXPECT_FLOAT_EQ(CalculatingUtils::DesAngle180(350, 10), 370);
    EXPECT_FLOAT_EQ(CalculatingUtils::DesAngle180(10, 100), 100);
}

TEST(CalculatingUtilsRate, EndsNeverDrawAndMiddleFollowsTheDraw) {
    engine::Random::Seed(5);
    // Remembers the first number after the seed. Seeding again and finding the same number after
    // the loop shows that rates of 0 and 1 left the generator untouched.
    const uint32_t next = engine::Random::NextUInt();
    engine::Random::Seed(5);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(CalculatingUtils::Rate(1));
        EXPECT_FALSE(CalculatingUtils::Rate(0));
    }
    EXPECT_EQ(engine::Random::NextUInt(), next);  // nothing was drawn

    int hits = 0;
    for (int i = 0; i < 4000; ++i) hits += CalculatingUtils::Rate(0.25f) ? 1 : 0;
    // A rate of 0.25 over 4000 tries should give about 1000 hits. The standard deviation is
    // roughly 27, so a margin of 120 leaves room for chance but catches a wrong rate.
    EXPECT_NEAR(hits, 1000, 120);
}

TEST(CustomCalculatingUtils, PercentlyGenerateFollowsTheWeights) {
    testing_support::LogCapture log;
    engine::Random::Seed(9);
    // Only the last weight is positive, so the answer is 2 each time. It is the index into the
    // list, not the value 9 stored there.
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(
            CustomCalculatingUtils::PercentlyGenerate(std::vector<int>{0, 0, 5}, std::vector<int>{7, 8, 9}),
            2);

    int counts[3] = {};
    // The weights add up to 3, so 6000 draws split into about 2000 and 4000, and the middle entry
    // with weight 0 gets none. The weights need not add up to 1 or 100.
    for (int i = 0; i < 6000; ++i)
        ++counts[CustomCalculatingUtils::PercentlyGenerate(std::vector<float>{1, 0, 2},
                                                           std::vector<int>{1, 2, 3})];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_NEAR(counts[2], 4000, 200);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CustomCalculatingUtils, ZeroWeightsAreNeverChosenEvenAtTheEnds) {
    const std::vector<double> weights{0, 5, 0, 3, 0};
    // The last argument stands in for the random draw as a fraction of the total weight, here 8.
    // 0.624 gives 4.992, inside the first 5; 0.626 gives 5.008 and moves on to index 3. A draw of
    // 0.0 still has to skip the zero weight at index 0.
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(weights, 5, 0.0), 1);
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(weights, 5, 0.624), 1);
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(weights, 5, 0.626), 3);
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(weights, 5, 0.9999999999), 3);
    // A draw at the very total (rounding can get there) falls back to the last positive weight.
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(weights, 5, 1.0), 3);
    // With no positive weight at all, the last index is returned.
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(std::vector<double>{0, 0, 0}, 3, 0.5), 2);
    // The negative weight counts as zero, so the total is 4: the draw lands at 2.4, past the first
    // 2, and picks index 2.
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(std::vector<double>{2, -4, 2}, 3, 0.6), 2);
    // An empty list has no valid index and gives -1, so callers must check before indexing.
    EXPECT_EQ(CustomCalculatingUtils::PickWeighted(std::vector<double>{}, 0, 0.5), -1);
}

// Only the part that both lists share takes part in the draw. With 2 and 3 entries, in either
// order, the result stays at index 0 or 1.
TEST(CustomCalculatingUtils, CountMismatchIsLoggedAndNeverIndexesPastEitherList) {
    testing_support::LogCapture log;
    engine::Random::Seed(3);
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(
            CustomCalculatingUtils::PercentlyGenerate(std::vector<int>{1, 1}, std::vector<int>{4, 5, 6}));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
    const auto lines = log.Lines();
    // One error is logged per call, not once per mismatch, hence 300 lines for 300 calls.
    ASSERT_EQ(lines.size(), 300u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "PercentlyGenerate: percents.Count != array.Count: 2!=3");

    seen.clear();
    for (int i = 0; i < 300; ++i)
        seen.insert(
            CustomCalculatingUtils::PercentlyGenerate(std::vector<int>{1, 1, 1}, std::vector<int>{4, 5}));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
}

TEST(CustomCalculatingUtils, ChooseNearest) {
    const std::vector<int32_t> list{10, 20, 30};
    // Pairs of input and expected index. 25 is equally far from 20 and 30 and goes to the lower
    // one, as does 5 to the first item below the range; 26 is nearer to 30. Inputs outside the
    // list settle on its nearest end.
    const std::pair<int32_t, int32_t> cases[] = {{25, 1}, {26, 2}, {5, 0},  {35, 2},
                                                 {10, 0}, {30, 2}, {14, 0}, {16, 1}};
    for (const auto& [input, index] : cases)
        EXPECT_EQ(CustomCalculatingUtils::ChooseNearest(list, input), index) << input;
    EXPECT_EQ(CustomCalculatingUtils::ChooseNearest({10}, 10), -1);
    EXPECT_EQ(CustomCalculatingUtils::ChooseNearest({20, 10, 30}, 25), 2);
    EXPECT_EQ(CustomCalculatingUtils::ChooseNearest({}, 25), -1);
}

TEST(CompareUtil, SmallerFirst) {
    // The comparer orders items by the number the callback extracts, here the length, so "aa" and
    // "bb" tie with 0 although the texts differ.
    auto compare =
        CompareUtil::CreateSmallerCompare<std::string>([](const std::string& s) { return (int)s.size(); });
    EXPECT_EQ(compare("a", "bb"), -1);
    EXPECT_EQ(compare("bb", "a"), 1);
    EXPECT_EQ(compare("aa", "bb"), 0);
}

TEST(MathUtils, SaturatingSumsStopAtTheEndsOfTheRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    // The amount is 64 bits wide and may lie far outside the range of the 32-bit sum. Only the
    // final sum is limited: the largest value plus the smallest is exactly -1 and must not be cut
    // off on the way.
    const struct {
        int32_t value;
        int64_t amount;
        int32_t sum;
    } cases[] = {
        {5, 3, 8},
        {5, -8, -3},
        {kMax, 1, kMax},
        {kMax - 2, 5, kMax},
        {kMin, -1, kMin},
        {kMax, kMin, -1},
        {0, std::numeric_limits<int64_t>::max(), kMax},
        {0, std::numeric_limits<int64_t>::min(), kMin},
        {kMin, std::numeric_limits<int64_t>::max(), kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    // Two to the power of 40 does not fit in 32 bits, so it ends at the limit instead of losing
    // its upper bits.
    EXPECT_EQ(MathUtils::Saturate(int64_t{1} << 40), kMax);
    EXPECT_EQ(MathUtils::Saturate(-(int64_t{1} << 40)), kMin);
    EXPECT_EQ(MathUtils::Saturate(-7), -7);
}

TEST(MathUtils, ClampsInPlace) {
    float f = -3;
    // This form changes the variable through a reference, while the integer calls further down
    // return the result and leave their argument alone.
    MathUtils::MinMax(f, 0, 10);
    EXPECT_EQ(f, 0);
    f = 30;
    MathUtils::MinMax(f, 0, 10);
    EXPECT_EQ(f, 10);
    f = 5;
    MathUtils::MinMax(f, 8, 6);  // raised to min first, then lowered to max
    EXPECT_EQ(f, 6);
    EXPECT_EQ(MathUtils::MinMax(-4, 0, 3), 0);
    EXPECT_EQ(MathUtils::MinMax(9, 0, 3), 3);
    f = 1.5f;
    MathUtils::MinMax01(f);
    EXPECT_EQ(f, 1);
    f = 4;
    // The second argument is the upper limit, so 4 drops to 2. Min is the reverse and sets a lower
    // limit, which lifts 2 to 3; neither works like std::max or std::min.
    MathUtils::Max(f, 2);
    EXPECT_EQ(f, 2);
    MathUtils::Min(f, 3);
    EXPECT_EQ(f, 3);
    f = -0.5f;
    MathUtils::Min0(f);
    EXPECT_EQ(f, 0);
    int32_t i = -2;
    MathUtils::Min0(i);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(MathUtils::Min0Value(-1), 0);
    EXPECT_EQ(MathUtils::Min0Value(2.5f), 2.5f);
    EXPECT_EQ(MathUtils::ToVector3(2), engine::Vector3(2, 2, 2));
    EXPECT_EQ(MathUtils::ToVector2(2), engine::Vector2(2, 2));
}

TEST(OtherUtils, ConversionsAndTests) {
    EXPECT_EQ(OtherUtils::TypeName<Record>(), "<Record>");
    EXPECT_EQ(OtherUtils::TypeName<int32_t>(), "<Int32>");
    // Conversion cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN becomes 0 and values too
    // large stop at the int32_t limit.
    EXPECT_EQ(OtherUtils::ToInt(2.9f), 2);
    EXPECT_EQ(OtherUtils::ToInt(-2.9), -2);
    EXPECT_EQ(OtherUtils::ToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(OtherUtils::ToInt(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(OtherUtils::ToInt(true), 1);
    EXPECT_EQ(OtherUtils::ToFloat(3), 3.0f);
    EXPECT_EQ(OtherUtils::ToFloat(0.1), 0.1f);
    EXPECT_TRUE(OtherUtils::IsHexCode6("aB09fF"));
    EXPECT_FALSE(OtherUtils::IsHexCode6("aB09f"));
    EXPECT_FALSE(OtherUtils::IsHexCode6("aB09fG"));
    EXPECT_TRUE(OtherUtils::IsHexCode8("00112233"));
    // This text has the right length of eight, but the '#' is not a hex digit and the check
    // accepts digits only.
    EXPECT_FALSE(OtherUtils::IsHexCode8("#0011223"));
    EXPECT_EQ(OtherUtils::FormatThousand(1234567), "1,234,567");
    // The minus sign is not counted as a digit, so three digits get no comma.
    EXPECT_EQ(OtherUtils::FormatThousand(-999), "-999");
    EXPECT_EQ(OtherUtils::FormatThousand(0), "0");
}

namespace {
// The virtual destructor makes the type polymorphic, which C++ requires before a cast can look at
// the run-time type.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};
}  // namespace

TEST(OtherUtils, CastChecksTheRunTimeType) {
    Derived derived;
    Other other;
    Base* base = &derived;
    EXPECT_TRUE(OtherUtils::CanCast<Derived>(other));
    EXPECT_EQ(OtherUtils::Cast<Derived>(base), &derived);
    // A null pointer passes through as null, whereas an object of the wrong type below throws
    // std::bad_cast, so null does not signal a failed cast.
    EXPECT_EQ(OtherUtils::Cast<Derived>(static_cast<Base*>(nullptr)), nullptr);
    base = &other;
    EXPECT_THROW(OtherUtils::Cast<Derived>(base), std::bad_cast);
}
