/*
 * Reseeding with the same value must replay the same integers. Integer ranges leave out their
 * upper bound, float ranges may reach it, and an integer range whose two bounds are equal returns
 * that bound.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, SeededSourceRepeatsAndStaysInRange) {
    engine::Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(0, 10));
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        int v = engine::Random::Range(0, 10);
        EXPECT_EQ(v, first[i]);
        seen.insert(v);
    }
    EXPECT_GE(*seen.begin(), 0);
    EXPECT_LT(*seen.rbegin(), 10);
    EXPECT_GT(seen.size(), 5u);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}
