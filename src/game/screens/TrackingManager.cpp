/*
 * Turns each fact reported by a caller into one named analytics event. The public operations pair
 * their arguments with key strings; they validate nothing, compute nothing and keep no state.
 * Calls end in the two track overloads, the dynamic tutorial steps passing through
 * trackDynamicStep first. track then asks gate for the TrackAndSaveManager at the moment of the
 * call, so that object must exist by then or the event is lost.
 */
#include "game/screens/TrackingManager.h"

#include <memory>
#include <utility>

#include "foundation/LogUtils.h"
#include "game/screens/TrackAndSaveManager.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TrackingManager);

namespace {

// Exists is tested before Instance is asked for, so a missing gate takes the logging branch and
// yields null. The event name serves only that error line.
TrackAndSaveManager* gate(const std::string& eventName) {
    if (TrackAndSaveManager::Exists()) return TrackAndSaveManager::Instance();
    LogUtils::LogError("[Tracking] No save-and-track gate; the event \"" + eventName + "\" is dropped");
    return nullptr;
}

}  // namespace

void TrackingManager::track(const std::string& eventName) {
    if (TrackAndSaveManager* g = gate(eventName)) g->TrackEvent(eventName);
}

// The map comes in by value because callers build it inline as a braced list; moving it into the
// shared pointer avoids copying the entries again. It is already built when the gate is looked up,
// and is discarded if there is none.
void TrackingManager::track(const std::string& eventName, EventParameters parameters) {
    if (TrackAndSaveManager* g = gate(eventName))
        g->TrackEventWithParameters(eventName, std::make_shared<EventParameters>(std::move(parameters)));
}

void TrackingManager::LogEventSessionStart() {
    track("session_start");
}

// For levelId 12 the gate receives "level_start" with the single entry level_id = 12. The id is
// sent as given, with no shift between an index and a displayed number.
void TrackingManager::LogEventLevelStart(int32_t levelId) {
    track("level_start", {{"level_id", levelId}});
}

// Duration comes before the word count here, while the daily-challenge operations that carry both
// take the word count first. int32_t and float convert to each other implicitly, so swapped
// arguments can compile: a duration of 42.5 passed as wrongWords would be sent as 42.
void TrackingManager::LogEventLevelEnd(int32_t levelId, float durationOnScreen, int32_t wrongWords) {
    track("level_end",
          {{"level_id", levelId}, {"duration_on_screen", durationOnScreen}, {"wrong_words", wrongWords}});
}

// The key is level_id_challenge, while the matching end event uses level_id, so a query that joins
// the two has to use both names.
void TrackingManager::LogEventStartDailyChallenge(int32_t levelId) {
    track("START_DAILY_CHALLENGE", {{"level_id_challenge", levelId}});
}

void TrackingManager::LogEventEndDailyChallenge(int32_t levelId, int32_t wrongWords, float durationOnScreen) {
    track("END_DAILY_CHALLENGE",
          {{"level_id", levelId}, {"wrong_words", wrongWords}, {"duration_on_screen", durationOnScreen}});
}

// The caller decides whether this is the first pass. Nothing here remembers an earlier send, so a
// second call hands the event on again.
void TrackingManager::LogEventFirstDailyChallengePass(int32_t levelId, int32_t wrongWords,
                                                      float durationOnScreen, int32_t usedShuffle,
                                                      int32_t usedNormalHint) {
    track("FIRST_DAILY_CHALLENGE_PASS", {{"level_id", levelId},
                                         {"wrong_words", wrongWords},
                                         {"duration_on_screen", durationOnScreen},
                                         {"used_shuffle", usedShuffle},
                                         {"used_normal_hint", usedNormalHint}});
}

void TrackingManager::LogEventRating(int32_t rateSuccess) {
    track("RATING", {{"rate_success", rateSuccess}});
}

// The four balances are adjacent int32_t arguments, so the compiler cannot catch a mix-up; keep
// the order coins, normal, pick, magic. The caller has to read them before the purchase is
// credited, since this method only forwards what it is given.
void TrackingManager::LogEventSpendingContext(const std::string& productId, float priceNumber,
                                              float iapSpent30d, int32_t dayGamesFinish,
                                              int32_t currencyCoinBefore, int32_t normalHintBefore,
                                              int32_t pickHintBefore, int32_t magicHintBefore,
                                              int32_t levelId) {
    track("SPENDING_CONTEXT", {{"product_id", productId},
                               {"price", priceNumber},
                               {"iap_spent_30d", iapSpent30d},
                               {"day_games_finish", dayGamesFinish},
                               {"currency_coin_before", currencyCoinBefore},
                               {"normal_hint_before", normalHintBefore},
                               {"pick_hint_before", pickHintBefore},
                               {"magic_hint_before", magicHintBefore},
                               {"level_id", levelId}});
}

// All three arguments are integers, so their order at the call site matters: (9, 40, 5) is sent as
// day_since_install 9, level_id 40 and play_day 5.
void TrackingManager::LogEventClaimDailyReward(int32_t daySinceInstall, int32_t levelId, int32_t nPlayDay) {
    track("CLAIM_DAILY_REWARD",
          {{"day_since_install", daySinceInstall}, {"level_id", levelId}, {"play_day", nPlayDay}});
}

void TrackingManager::LogEvent_WEEKLY_EVENT_PROGRESS(const std::string& we_stepValue) {
    track("WEEKLY_EVENT_PROGRESS", {{"we_step", we_stepValue}});
}

void TrackingManager::LogEvent_WEEKLY_EVENT_COMPLETE(const std::string& we_name_idValue) {
    track("WEEKLY_EVENT_COMPLETE", {{"we_name_id", we_name_idValue}});
}

void TrackingManager::LogEvent_WEEKLY_EVENT_RESET(const std::string& we_name_idValue) {
    track("WEEKLY_EVENT_RESET", {{"we_name_id", we_name_idValue}});
}

void TrackingManager::LogEvent_PIGGY_COLLECT(const std::string& piggyId, int32_t level) {
    track("PIGGY_COLLECT", {{"piggy_id", piggyId}, {"level_id", level}});
}

// product_id is an integer here but a string in SPENDING_CONTEXT, so the same key holds two types
// across events. value is forwarded as given and is not computed from price and quantity.
void TrackingManager::LogEventInAppPurchase(int32_t productId, const std::string& productName,
                                            float priceNumber, bool priceIsDiscounted, float valueNumber,
                                            const std::string& currencyString, int32_t quantityNumber,
                                            const std::string& appVersion) {
    track("in_app_purchase", {{"product_id", productId},
                              {"product_name", productName},
                              {"price", priceNumber},
                              {"price_is_discounted", priceIsDiscounted},
                              {"value", valueNumber},
                              {"currency", currencyString},
                              {"quantity", quantityNumber},
                              {"app_version", appVersion}});
}

void TrackingManager::LogEventDictionaryUse(int32_t levelId, const std::string& wordType) {
    track("DICTIONARY_USE", {{"level_id", levelId}, {"word_type", wordType}});
}

void TrackingManager::LogEventPushNotifications(int32_t pnsId, bool pnsTap) {
    track("PUSH_NOTIFICATIONS", {{"pns_id", pnsId}, {"pns_tap", pnsTap}});
}

void TrackingManager::LogEventLevelMilestone10Minutes(int32_t levelId) {
    track("LEVEL_MILESTONE_10_MINUTES", {{"level_id", levelId}});
}

void TrackingManager::LogEventLevelMilestone12Minutes(int32_t levelId) {
    track("LEVEL_MILESTONE_12_MINUTES", {{"level_id", levelId}});
}

void TrackingManager::LogEventComeBackAfterFirstDC(int32_t dayPass) {
    track("COME_BACK_AFTER_FIRST_DC", {{"day_pass", dayPass}});
}

// The level comes before the goal here, but the earn event takes its source before the level. The
// amount is not negated for spending: 50 is sent as 50, and the event name alone gives the
// direction.
void TrackingManager::LogEventSpendVirtualCurrency(const std::string& virtualCurrencyName,
                                                   int32_t valueNumber, int32_t levelId,
                                                   const std::string& spendGoal) {
    track("spend_virtual_currency", {{"virtual_currency_name", virtualCurrencyName},
                                     {"value", valueNumber},
                                     {"level_id", levelId},
                                     {"spend_goal", spendGoal}});
}

void TrackingManager::LogEventEarnVirtualCurrency(const std::string& virtualCurrencyName, int32_t valueNumber,
                                                  const std::string& itemSource, int32_t levelId) {
    track("earn_virtual_currency", {{"virtual_currency_name", virtualCurrencyName},
                                    {"value", valueNumber},
                                    {"item_source", itemSource},
                                    {"level_id", levelId}});
}

void TrackingManager::LogEventSelectContent(const std::string& contentType) {
    track("select_content", {{"content_type", contentType}});
}

void TrackingManager::LogEventScreenView(const std::string& screenName) {
    track("screen_view", {{"screen_name", screenName}});
}

void TrackingManager::LogEventTutorialBegin() {
    track("tutorial_begin");
}

void TrackingManager::LogEventTutorialComplete() {
    track("tutorial_complete");
}

void TrackingManager::LogEventTutorialStep(const std::string& stepName) {
    track("TUTORIAL_STEP", {{"step_name", stepName}});
}

void TrackingManager::LogEventClaimDailyRewardD2(int32_t levelId) {
    track("CLAIM_DAILY_REWARD_D2", {{"level_id", levelId}});
}

void TrackingManager::LogEventClaimDailyRewardD7(int32_t levelId) {
    track("CLAIM_DAILY_REWARD_D7", {{"level_id", levelId}});
}

void TrackingManager::LogEventClaimDailyRewardD14(int32_t levelId) {
    track("CLAIM_DAILY_REWARD_D14", {{"level_id", levelId}});
}

void TrackingManager::LogEventClaimDailyRewardD21(int32_t levelId) {
    track("CLAIM_DAILY_REWARD_D21", {{"level_id", levelId}});
}

void TrackingManager::LogEventClaimDailyRewardD30(int32_t levelId) {
    track("CLAIM_DAILY_REWARD_D30", {{"level_id", levelId}});
}

void TrackingManager::LogEvent_WEEKLY_EVENT_START(const std::string& we_nameValue) {
    track("WEEKLY_EVENT_START", {{"we_name", we_nameValue}});
}

void TrackingManager::LogEvent_START_QUEST(int32_t questId, int32_t questOrder) {
    track("START_QUEST", {{"quest_id", questId}, {"quest_order", questOrder}});
}

void TrackingManager::LogEvent_END_QUEST(int32_t questId, int32_t questOrder) {
    track("END_QUEST", {{"quest_id", questId}, {"quest_order", questOrder}});
}

// Carries the same entries as END_QUEST, so only the event name tells the two endings apart.
// Calling both for one quest would report two endings.
void TrackingManager::LogEvent_END_QUEST_NO_CLAIM(int32_t questId, int32_t questOrder) {
    track("END_QUEST_NO_CLAIM", {{"quest_id", questId}, {"quest_order", questOrder}});
}

// Building a std::string gives the map text of its own instead of a pointer. stepName must not be
// null, which holds for every entry of the table.
void TrackingManager::trackDynamicStep(const char* stepName, int32_t levelId) {
    track("TUTORIAL_DYNAMIC_STEP", {{"step_name", std::string(stepName)}, {"level_id", levelId}});
}

// The literal index ties this operation to slot 0 of the table, wevent_collect_progressview.
// Inserting or reordering table entries without changing these wrappers would send wrong step
// names with no compile error.
void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_progressview(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[0], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_tutoview(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[1], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_rewardreceive(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[2], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_complete(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[3], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_collect_winmore(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[4], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_tutoview(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[5], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_open(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[6], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_spin(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[7], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_complete(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[8], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_wevent_spin_spinmore(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[9], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_tutorial_leaderboard_button(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[10], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_first_open(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[11], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_actionphase(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[12], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_complete(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[13], levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_receive_reward(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[14], levelId);
}

// Slot 15 is the last of the 16 entries. A further step needs a larger array size in the header as
// well as a new wrapper here.
void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_watch_ads(int32_t levelId) {
    trackDynamicStep(TUTORIAL_DYNAMIC_STEP[15], levelId);
}
