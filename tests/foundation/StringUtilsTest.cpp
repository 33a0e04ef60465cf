#include "foundation/StringUtils.h"

#include <gtest/gtest.h>

TEST(StringUtilsNumbers, ParseAndTryParse) {
    EXPECT_EQ(StringUtils::ToInt(" -12 "), -12);
    EXPECT_THROW(StringUtils::ParseInt("12x"), std::invalid_argument);
    int32_t i = 99;
    EXPECT_TRUE(StringUtils::TryParseInt("+5", i));
    EXPECT_EQ(i, 5);
    EXPECT_FALSE(StringUtils::TryParseInt("five", i));
    EXPECT_EQ(i, 0);

    EXPECT_EQ(StringUtils::ToFloat("2.25"), 2.25f);
    EXPECT_THROW(StringUtils::ParseFloat("2,25"), std::invalid_argument);
    float f = 9;
    EXPECT_FALSE(StringUtils::TryParseFloat("1,5", f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(StringUtils::TryParseFloat("-1e-2", f));
    EXPECT_EQ(f, -0.01f);
    EXPECT_EQ(StringUtils::FloatToString(0.1f), "0.1");
}
