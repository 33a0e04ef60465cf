#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MyDate.h"
#include "game/core/DailyChallengeData.h"
#include "game/core/HiddenWordData.h"
#include "game/core/ResumeData.h"
#include "game/screens/FTUEData.h"
#include "liveops/events/DailyQuestData.h"
#include "liveops/events/DailyRewardData.h"
#include "liveops/events/LeaderboardData.h"
#include "liveops/events/PiggyBankData.h"
#include "liveops/events/WeeklyEventData.h"
#include "liveops/offers/OffersData.h"
#include "liveops/offers/SpendingProfileData.h"
#include "platform/json/JsonRecord.h"

// The single saved record of the player, written whole as "playerData.json" after every change. The
// field order is the file's key order. Every part of the game changes the one live instance that the
// game controller holds and then asks for a save.
class PlayerData {
public:
    // Adds earned coins, stopping at the largest count the record holds (a hand-edited file may
    // already be there) and never going below zero on a negative amount.
    void EarnCoins(int64_t amount) {
        const int64_t sum = static_cast<int64_t>(coin) + amount;
        coin = static_cast<int32_t>(std::clamp<int64_t>(sum, std::min<int64_t>(coin, 0), INT32_MAX));
    }

    int32_t version = 0;  // written, never read
    int32_t coin = 0;
    // 0-based index over all chapters of the player's newest level (the next one to win); equals the
    // number of levels once every level is won.
    int32_t iLevel = 0;
    int32_t iLevelBonusCoin = 0;  // never used
    int32_t nHint = 0;            // free hints owned
    int32_t nMagic = 0;           // free picks owned
    int32_t nMega = 0;            // free mega hints owned
    HiddenWordData hiddenWordData;
    bool hintTutorialShowed = false;     // never used
    bool shuffleTutorialShowed = false;  // never used
    bool removeAdsPopUpShown = false;
    DailyRewardData dailyReward;
    DailyChallengeData dailyChallenge;
    bool starterPackInited = false;
    bool starterPackBought = false;
    MyDate starterPackStartedTime;
    MyDate ftueOfferEndTime;
    MyDate loyalPackLastTriggerCount;      // when the loyal-pack day count was last decreased
    int32_t loyalPackTriggerDayCount = 0;  // days left before the loyal pack may appear
    bool loyalPackInited = false;
    bool loyalPackBought = false;
    MyDate loyalPackStartedTime;
    bool userRated = false;
    bool music = true;
    bool sound = true;
    bool swiped1stWordLogged = false;
    bool firstDailyChallengeLogged = false;
    float elapsedTime = 0;  // seconds of running time since install, summed frame by frame
    bool logged10Min = false;
    bool logged12Min = false;
    bool comeBackAfterFirstDCLogged = false;
    MyDate firstDailyChallengeDay;
    MyDate installDay;
    MyDate lastOpenGameDate;  // last local date on which the once-a-day bookkeeping ran
    int32_t nDayOpenedGame = 0;
    int32_t nDayGamesFinish = 0;            // levels (normal and daily) won today
    std::vector<int32_t> resumeDataLevels;  // levels that have a resume record
    std::vector<ResumeData> resumeDatas;    // parallel to resumeDataLevels
    FTUEData ftueData;
    SpendingProfileData spendingProfile;
    OneTimeOffersData oneTimeOffersData;
    LoopOffersData loopOffersData;
    WeeklyEventData weeklyEventData;
    HolidayOffersData holidayOfferData;
    PiggyBankData piggyData;
    LeaderboardData leaderboardData;
    DailyQuestData dailyQuestData;
    bool trackDailyQuestFromActionPhase = false;
    std::vector<std::string> receipts;  // digests (SHA-256) of the store receipts already reported
    // Digests (SHA-256) of the transaction ids already granted: a purchase is granted once.
    std::vector<std::string> grantedPurchases;

    TILUNA_JSON_RECORD(PlayerData, version, coin, iLevel, iLevelBonusCoin, nHint, nMagic, nMega,
                       hiddenWordData, hintTutorialShowed, shuffleTutorialShowed, removeAdsPopUpShown,
                       dailyReward, dailyChallenge, starterPackInited, starterPackBought,
                       starterPackStartedTime, ftueOfferEndTime, loyalPackLastTriggerCount,
                       loyalPackTriggerDayCount, loyalPackInited, loyalPackBought, loyalPackStartedTime,
                       userRated, music, sound, swiped1stWordLogged, firstDailyChallengeLogged, elapsedTime,
                       logged10Min, logged12Min, comeBackAfterFirstDCLogged, firstDailyChallengeDay,
                       installDay, lastOpenGameDate, nDayOpenedGame, nDayGamesFinish, resumeDataLevels,
                       resumeDatas, ftueData, spendingProfile, oneTimeOffersData, loopOffersData,
                       weeklyEventData, holidayOfferData, piggyData, leaderboardData, dailyQuestData,
                       trackDailyQuestFromActionPhase, receipts, grantedPurchases)
};
