#pragma once

#include <cstdint>
#include <string>

#include "foundation/EventParameters.h"
#include "foundation/SingletonMono.h"

// The game's analytics event catalogue: one operation per event, which puts the event's values under
// their fixed parameter names, in order, and hands the event to the save-and-track gate. Senders never
// build event names or parameter maps themselves. Placed in the scene; the operations are static and
// reach the gate (TrackAndSaveManager) themselves.
class TrackingManager : public SingletonMono<TrackingManager> {
    ENGINE_TYPE_NAME(TrackingManager)

public:
    // Value vocabularies.
    static constexpr const char* virtual_currency_name_coins = "coins";
    static constexpr const char* virtual_currency_name_hint = "Normal";
    static constexpr const char* virtual_currency_name_pick = "Pick";
    static constexpr const char* virtual_currency_name_magic = "Magic";
    static constexpr const char* spend_goal_buyBooster = "buyBooster";
    static constexpr const char* spend_goal_triggerBooster = "triggerBooster";
    static constexpr const char* item_source_tutorial = "tutorial";
    static constexpr const char* item_source_actionPhase = "actionPhase";
    static constexpr const char* item_source_IAP = "IAP";
    static constexpr const char* item_source_rewardedAds = "rewardedAds";
    static constexpr const char* item_source_dailyReward = "dailyReward";
    static constexpr const char* item_source_hiddenWords = "hiddenWords";
    static constexpr const char* item_source_chapter = "chapter";
    static constexpr const char* item_source_bonus_letters = "bonus letters";
    static constexpr const char* item_source_calendar = "calendar";
    static constexpr const char* item_source_dailyChallenge = "dailyChallenge";
    static constexpr const char* item_source_Daily_Quest = "Daily_Quest";
    static constexpr const char* item_source_Rewarded_Ads_Daily_Quest = "Rewarded_Ads_Daily_Quest";
    static constexpr const char* step_name_swipe1stWord = "swipe1stWord";
    static constexpr const char* step_name_NormalHint = "NormalHint";
    static constexpr const char* step_name_Shuffle = "Shuffle";
    static constexpr const char* step_name_HiddenWord = "HiddenWord";
    static constexpr const char* step_name_PickHint = "PickHint";
    static constexpr const char* step_name_MagicHint = "MagicHint";

    // "session_start".
    static void LogEventSessionStart();
    // "level_start": "level_id".
    static void LogEventLevelStart(int32_t levelId);
    // "level_end": "level_id", "duration_on_screen", "wrong_words".
    static void LogEventLevelEnd(int32_t levelId, float durationOnScreen, int32_t wrongWords);
    // "LEVEL_MILESTONE_10_MINUTES" / "LEVEL_MILESTONE_12_MINUTES": "level_id".
    static void LogEventLevelMilestone10Minutes(int32_t levelId);
    static void LogEventLevelMilestone12Minutes(int32_t levelId);
    // "COME_BACK_AFTER_FIRST_DC": "day_pass".
    static void LogEventComeBackAfterFirstDC(int32_t dayPass);
    // "spend_virtual_currency": "virtual_currency_name", "value", "level_id", "spend_goal".
    static void LogEventSpendVirtualCurrency(const std::string& virtualCurrencyName, int32_t valueNumber,
                                             int32_t levelId, const std::string& spendGoal);
    // "earn_virtual_currency": "virtual_currency_name", "value", "item_source", "level_id".
    static void LogEventEarnVirtualCurrency(const std::string& virtualCurrencyName, int32_t valueNumber,
                                            const std::string& itemSource, int32_t levelId);
    // "select_content": "content_type".
    static void LogEventSelectContent(const std::string& contentType);
    // "screen_view": "screen_name".
    static void LogEventScreenView(const std::string& screenName);
    // "tutorial_begin" / "tutorial_complete".
    static void LogEventTutorialBegin();
    static void LogEventTutorialComplete();
    // "TUTORIAL_STEP": "step_name".
    static void LogEventTutorialStep(const std::string& stepName);
    // "CLAIM_DAILY_REWARD_D2" ... "_D30": "level_id".
    static void LogEventClaimDailyRewardD2(int32_t levelId);
    static void LogEventClaimDailyRewardD7(int32_t levelId);
    static void LogEventClaimDailyRewardD14(int32_t levelId);
    static void LogEventClaimDailyRewardD21(int32_t levelId);
    static void LogEventClaimDailyRewardD30(int32_t levelId);
    // "START_QUEST" / "END_QUEST" / "END_QUEST_NO_CLAIM": "quest_id", "quest_order".
    static void LogEvent_START_QUEST(int32_t questId, int32_t questOrder);
    static void LogEvent_END_QUEST(int32_t questId, int32_t questOrder);
    static void LogEvent_END_QUEST_NO_CLAIM(int32_t questId, int32_t questOrder);
    // "TUTORIAL_DYNAMIC_STEP" of the daily quests: "step_name" (the operation's), "level_id".
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_first_open(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_complete(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_receive_reward(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_watch_ads(int32_t levelId);
    // "WEEKLY_EVENT_START": "we_name".
    static void LogEvent_WEEKLY_EVENT_START(const std::string& we_nameValue);

protected:
    static void trackDynamicStep(const char* stepName, int32_t levelId);
    // The event without parameters, or with the map, to the gate; without a gate it is dropped with
    // an error line.
    static void track(const std::string& eventName);
    static void track(const std::string& eventName, EventParameters parameters);
};
