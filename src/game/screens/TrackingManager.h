/*
 * Gives senders typed calls in place of hand-written event names, keys and value strings. The
 * constants hold ready values for string arguments, and their prefixes (virtual_currency_name_,
 * spend_goal_, item_source_, step_name_) match the parameter keys they belong to. The operations
 * are static, so sending needs no TrackingManager instance, only the save-and-track gate. Texts
 * are handed on as written: renaming a constant changes nothing in the reports, while editing its
 * text does.
 */
#pragma once

#include <array>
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
    // The text sent is "Normal", not "hint", and it is capitalised unlike "coins". Do not derive
    // it from the constant's name.
    static constexpr const char* virtual_currency_name_hint = "Normal";
    static constexpr const char* virtual_currency_name_pick = "Pick";
    static constexpr const char* virtual_currency_name_magic = "Magic";
    // Values for spend_goal. They are plain strings with no type of their own, so the compiler
    // will not object if one is passed as the currency name.
    static constexpr const char* spend_goal_buyBooster = "buyBooster";
    static constexpr const char* spend_goal_triggerBooster = "triggerBooster";
    // Values for item_source in the earn event. Their spelling follows no single pattern, so use
    // the constant and not a retyped literal.
    static constexpr const char* item_source_tutorial = "tutorial";
    static constexpr const char* item_source_actionPhase = "actionPhase";
    static constexpr const char* item_source_IAP = "IAP";
    static constexpr const char* item_source_rewardedAds = "rewardedAds";
    static constexpr const char* item_source_dailyReward = "dailyReward";
    static constexpr const char* item_source_hiddenWords = "hiddenWords";
    static constexpr const char* item_source_chapter = "chapter";
    // The only source whose text contains a space; a report filter written as "bonus_letters"
    // would not match it.
    static constexpr const char* item_source_bonus_letters = "bonus letters";
    static constexpr const char* item_source_calendar = "calendar";
    static constexpr const char* item_source_dailyChallenge = "dailyChallenge";
    static constexpr const char* item_source_Daily_Quest = "Daily_Quest";
    // A separate value from both "rewardedAds" and "Daily_Quest", so a total over either of those
    // leaves these earnings out.
    static constexpr const char* item_source_Rewarded_Ads_Daily_Quest = "Rewarded_Ads_Daily_Quest";
    // Values for step_name in "TUTORIAL_STEP". LogEventTutorialStep accepts any string and does
    // not check it against this list; the dynamic steps have their own table below.
    static constexpr const char* step_name_swipe1stWord = "swipe1stWord";
    static constexpr const char* step_name_NormalHint = "NormalHint";
    static constexpr const char* step_name_Shuffle = "Shuffle";
    static constexpr const char* step_name_HiddenWord = "HiddenWord";
    static constexpr const char* step_name_PickHint = "PickHint";
    static constexpr const char* step_name_MagicHint = "MagicHint";
    // The step names of "TUTORIAL_DYNAMIC_STEP", one operation each below.
    static constexpr std::array<const char*, 16> TUTORIAL_DYNAMIC_STEP = {"wevent_collect_progressview",
                                                                          "wevent_collect_tutoview",
                                                                          "wevent_collect_rewardreceive",
                                                                          "wevent_collect_complete",
                                                                          "wevent_collect_winmore",
                                                                          "wevent_spin_tutoview",
                                                                          "wevent_spin_open",
                                                                          "wevent_spin_spin",
                                                                          "wevent_spin_complete",
                                                                          "wevent_spin_spinmore",
                                                                          "tutorial_leaderboard_button",
                                                                          "daily_quest_first_open",
                                                                          "daily_quest_actionphase",
                                                                          "daily_quest_complete",
                                                                          "daily_quest_receive_reward",
                                                                          "daily_quest_watch_ads"};

    // "session_start".
    static void LogEventSessionStart();
    // "level_start": "level_id".
    static void LogEventLevelStart(int32_t levelId);
    // "level_end": "level_id", "duration_on_screen", "wrong_words".
    static void LogEventLevelEnd(int32_t levelId, float durationOnScreen, int32_t wrongWords);
    // "START_DAILY_CHALLENGE": "level_id_challenge".
    static void LogEventStartDailyChallenge(int32_t levelId);
    // "END_DAILY_CHALLENGE": "level_id", "wrong_words", "duration_on_screen".
    static void LogEventEndDailyChallenge(int32_t levelId, int32_t wrongWords, float durationOnScreen);
    // "FIRST_DAILY_CHALLENGE_PASS": "level_id", "wrong_words", "duration_on_screen", "used_shuffle",
    // "used_normal_hint".
    static void LogEventFirstDailyChallengePass(int32_t levelId, int32_t wrongWords, float durationOnScreen,
                                                int32_t usedShuffle, int32_t usedNormalHint);
    // "LEVEL_MILESTONE_10_MINUTES" / "LEVEL_MILESTONE_12_MINUTES": "level_id".
    static void LogEventLevelMilestone10Minutes(int32_t levelId);
    // The minutes exist only in the two event names. Neither operation reads a clock or blocks a
    // repeat, so the caller decides when the mark is reached and that it is reported once.
    static void LogEventLevelMilestone12Minutes(int32_t levelId);
    // "COME_BACK_AFTER_FIRST_DC": "day_pass".
    static void LogEventComeBackAfterFirstDC(int32_t dayPass);
    // "RATING": "rate_success".
    static void LogEventRating(int32_t rateSuccess);
    // "spend_virtual_currency": "virtual_currency_name", "value", "level_id", "spend_goal".
    static void LogEventSpendVirtualCurrency(const std::string& virtualCurrencyName, int32_t valueNumber,
                                             int32_t levelId, const std::string& spendGoal);
    // "earn_virtual_currency": "virtual_currency_name", "value", "item_source", "level_id".
    static void LogEventEarnVirtualCurrency(const std::string& virtualCurrencyName, int32_t valueNumber,
                                            const std::string& itemSource, int32_t levelId);
    // "SPENDING_CONTEXT": "product_id", "price", "iap_spent_30d", "day_games_finish",
    // "currency_coin_before", "normal_hint_before", "pick_hint_before", "magic_hint_before", "level_id".
    static void LogEventSpendingContext(const std::string& productId, float priceNumber, float iapSpent30d,
                                        int32_t dayGamesFinish, int32_t currencyCoinBefore,
                                        int32_t normalHintBefore, int32_t pickHintBefore,
                                        int32_t magicHintBefore, int32_t levelId);
    // "select_content": "content_type".
    static void LogEventSelectContent(const std::string& contentType);
    // "screen_view": "screen_name".
    static void LogEventScreenView(const std::string& screenName);
    // "tutorial_begin" / "tutorial_complete".
    static void LogEventTutorialBegin();
    // Neither this nor the begin event checks for the other, so sending them as a pair is up to
    // the caller.
    static void LogEventTutorialComplete();
    // "TUTORIAL_STEP": "step_name".
    static void LogEventTutorialStep(const std::string& stepName);
    // "CLAIM_DAILY_REWARD": "day_since_install", "level_id", "play_day".
    static void LogEventClaimDailyReward(int32_t daySinceInstall, int32_t levelId, int32_t nPlayDay);
    // "CLAIM_DAILY_REWARD_D2" ... "_D30": "level_id".
    static void LogEventClaimDailyRewardD2(int32_t levelId);
    // The reward day is part of the event name, so supporting another day means another operation,
    // not another argument. The general CLAIM_DAILY_REWARD event is not sent from here; a caller
    // that wants both makes two calls.
    static void LogEventClaimDailyRewardD7(int32_t levelId);
    static void LogEventClaimDailyRewardD14(int32_t levelId);
    static void LogEventClaimDailyRewardD21(int32_t levelId);
    // The days with an event of their own are 2, 7, 14, 21 and 30. Nothing checks that the claim
    // really falls on the named day.
    static void LogEventClaimDailyRewardD30(int32_t levelId);
    // "START_QUEST" / "END_QUEST" / "END_QUEST_NO_CLAIM": "quest_id", "quest_order".
    static void LogEvent_START_QUEST(int32_t questId, int32_t questOrder);
    // Both arguments are int32_t, so a swap compiles unnoticed. The id comes first in all three
    // quest operations.
    static void LogEvent_END_QUEST(int32_t questId, int32_t questOrder);
    static void LogEvent_END_QUEST_NO_CLAIM(int32_t questId, int32_t questOrder);
    // "TUTORIAL_DYNAMIC_STEP": "step_name" (the operation's), "level_id".
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_progressview(int32_t levelId);
    // One operation per step lets callers choose the step by function name, so a misspelt step is
    // a compile error and not a new step_name value in the reports.
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_tutoview(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_rewardreceive(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_complete(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_winmore(int32_t levelId);
    // The spin steps repeat some endings of the collect steps, such as tutoview and complete. Only
    // the middle part of the name separates them, so take care when copying a call from one flow
    // to the other.
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_tutoview(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_open(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_spin(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_complete(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_spinmore(int32_t levelId);
    // The only step outside the wevent and daily_quest groups, so a report that filters by those
    // prefixes does not include it.
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_tutorial_leaderboard_button(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_first_open(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_actionphase(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_complete(int32_t levelId);
    // Independent of daily_quest_complete: neither call sends the other, so a flow reports each
    // step it reaches with its own call.
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_receive_reward(int32_t levelId);
    static void LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_watch_ads(int32_t levelId);
    // "WEEKLY_EVENT_START": "we_name".
    static void LogEvent_WEEKLY_EVENT_START(const std::string& we_nameValue);
    // "WEEKLY_EVENT_PROGRESS": "we_step".
    static void LogEvent_WEEKLY_EVENT_PROGRESS(const std::string& we_stepValue);
    // "WEEKLY_EVENT_COMPLETE" / "WEEKLY_EVENT_RESET": "we_name_id".
    static void LogEvent_WEEKLY_EVENT_COMPLETE(const std::string& we_name_idValue);
    // Takes we_name_id like the complete event, whereas the start event carries we_name and the
    // progress event we_step. No key is common to all four, so they cannot be matched on one
    // parameter.
    static void LogEvent_WEEKLY_EVENT_RESET(const std::string& we_name_idValue);
    // "PIGGY_COLLECT": "piggy_id", "level_id".
    static void LogEvent_PIGGY_COLLECT(const std::string& piggyId, int32_t level);

    // Events of the vocabulary that no flow of the game sends.
    // "in_app_purchase": "product_id", "product_name", "price", "price_is_discounted", "value",
    // "currency", "quantity", "app_version".
    static void LogEventInAppPurchase(int32_t productId, const std::string& productName, float priceNumber,
                                      bool priceIsDiscounted, float valueNumber,
                                      const std::string& currencyString, int32_t quantityNumber,
                                      const std::string& appVersion);
    // "DICTIONARY_USE": "level_id", "word_type".
    static void LogEventDictionaryUse(int32_t levelId, const std::string& wordType);
    // "PUSH_NOTIFICATIONS": "pns_id", "pns_tap".
    static void LogEventPushNotifications(int32_t pnsId, bool pnsTap);

protected:
    // Common tail of the dynamic-step operations, which pass it entries of TUTORIAL_DYNAMIC_STEP.
    // Being protected, it keeps outside callers from sending a step name that is not in the table.
    static void trackDynamicStep(const char* stepName, int32_t levelId);
    // The event without parameters, or with the map, to the gate; without a gate it is dropped with
    // an error line.
    static void track(const std::string& eventName);
    // A separate overload and not a default argument, so an event without parameters takes the
    // gate's plain TrackEvent path and builds no empty map.
    static void track(const std::string& eventName, EventParameters parameters);
};
