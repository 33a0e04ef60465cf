/*
 * Checks the game's reward numbers: the fixed steps of the bonus-word chest, and the random coin
 * draws by their limits and their share of low results.
 */
#include <gtest/gtest.h>

#include "game/core/GddData.h"
#include "platform/engine/Random.h"

namespace {

TEST(GddDataTest, BonusWordChestNeedsAndPays) {
    struct Case {
        int chests, need, coins;
    };
    // The need grows by 5 after every two chests, and the coins follow from the need, not from the
    // chest count.
    for (const Case& c : {Case{0, 5, 14}, {1, 5, 14}, {2, 10, 28}, {3, 10, 28}, {4, 15, 42}}) {
        EXPECT_EQ(GddData::getNHiddenWordsNeed(c.chests), c.need) << c.chests;
        EXPECT_EQ(GddData::getCoinHiddenWords(c.need), c.coins) << c.need;
    }
}

TEST(GddDataTest, WeightedCoinDrawsStayInTheirRangesWithTheirWeights) {
    // A fixed seed makes the draws repeatable, so the tolerances below cannot fail by chance from
    // run to run.
    engine::Random::Seed(99);
    int spinLowRange = 0, chestLowRange = 0;
    int spinMin = 1000, spinMax = 0, chestMin = 1000, chestMax = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const int spin = GddData::GenerateSpinCoin();
        const int chest = GddData::ChapterRewardCoin();
        spinMin = std::min(spinMin, spin), spinMax = std::max(spinMax, spin);
        chestMin = std::min(chestMin, chest), chestMax = std::max(chestMax, chest);
        spinLowRange += spin <= 80;
        chestLowRange += chest <= 40;
    }
    EXPECT_EQ(spinMin, 60);
    EXPECT_EQ(spinMax, 240);
    EXPECT_EQ(chestMin, 25);
    EXPECT_EQ(chestMax, 120);
    // For 4000 draws at one half the standard deviation is about 0.008, so 0.04 allows roughly
    // five of them.
    EXPECT_NEAR(spinLowRange / double(kDraws), 0.5, 0.04) << "the lowest range has half the weight";
    EXPECT_NEAR(chestLowRange / double(kDraws), 0.5, 0.04);
}

}  // namespace
