#pragma once

#include <array>
#include <cstdint>

#include "liveops/events/LoginStreakData.h"

// The game-design numbers that are neither configured remotely nor part of a feature's own tables,
// fixed at build time.
class GddData {
public:
    static constexpr int32_t HintPrice = 120;   // coins
    static constexpr int32_t MagicPrice = 180;  // coins for one pick
    static constexpr int32_t MegaPrice = 360;   // coins for one mega hint
    static constexpr int32_t freeHintTutorial = 4;
    static constexpr int32_t freeMagicTutorial = 4;
    static constexpr int32_t freeMegaTutorial = 4;
    static constexpr int32_t iLevelInsterstitial = 19;           // level index from which interstitials show
    static constexpr int32_t iLevelBanner = 10;                  // level index from which the banner shows
    static constexpr int32_t timeBetweenInsterstitial = 180;     // seconds
    static constexpr int32_t timePauseToShowInterstitial = 180;  // seconds in the background
    static constexpr int32_t coinToShowLoyalPack = 240;          // the loyal pack needs at most these coins
    static constexpr int32_t starterPackHours = 24;
    static constexpr int32_t daysToShowLoyalPackAfterStarterPack = 7;
    static constexpr int32_t loyalPackHours = 24;
    static constexpr float oneStarRate = 0.2f;    // weight of a one-star target word
    static constexpr float fullStarRate = 0.05f;  // weight of a full-star target word
    static constexpr int32_t bonusCoin_1_Star = 5;
    static constexpr int32_t bonusCoin_Full_Star = 25;
    static constexpr int32_t spendingProfileDays = 30;
    static constexpr int32_t hoursToShowLoopOfferAfterFtue = 6;
    static constexpr float remindBoosterTime = 15.0f;  // seconds without a found word

    // Coins for one free-coins rewarded ad.
    static int32_t freeCoinWatch() { return 25; }
    // Daily-spin coins: 60 to 240, the higher ranges less likely.
    static int32_t GenerateSpinCoin();
    // Chapter-chest coins: 25 to 120, the higher ranges less likely.
    static int32_t ChapterRewardCoin();
    // Bonus words the next bonus-word chest needs after `nChestReceived` chests: 5, 5, 10, 10, 15, ...
    static int32_t getNHiddenWordsNeed(int32_t nChestReceived);
    // Coins of a chest that needs that many words: 14 per 5 words.
    static int32_t getCoinHiddenWords(int32_t nWordsNeed);
    // The five login-streak milestones (2, 7, 14, 21 and 30 days), made anew on each call; each claim
    // event is the catalogue's operation of that milestone.
    static std::array<LoginStreakData, 5> LoginStreakPairs();
};
