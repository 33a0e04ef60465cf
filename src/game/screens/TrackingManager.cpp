#include "game/screens/TrackingManager.h"

#include <memory>
#include <utility>

#include "foundation/LogUtils.h"
#include "game/screens/TrackAndSaveManager.h"
#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TrackingManager);

namespace {

TrackAndSaveManager* gate(const std::string& eventName) {
    if (TrackAndSaveManager::Exists()) return TrackAndSaveManager::Instance();
    LogUtils::LogError("[Tracking] No save-and-track gate; the event \"" + eventName + "\" is dropped");
    return nullptr;
}

}  // namespace

void TrackingManager::track(const std::string& eventName) {
    if (TrackAndSaveManager* g = gate(eventName)) g->TrackEvent(eventName);
}

void TrackingManager::track(const std::string& eventName, EventParameters parameters) {
    if (TrackAndSaveManager* g = gate(eventName))
        g->TrackEventWithParameters(eventName, std::make_shared<EventParameters>(std::move(parameters)));
}

void TrackingManager::LogEventSessionStart() {
    track("session_start");
}

void TrackingManager::LogEventLevelStart(int32_t levelId) {
    track("level_start", {{"level_id", levelId}});
}

void TrackingManager::LogEventLevelEnd(int32_t levelId, float durationOnScreen, int32_t wrongWords) {
    track("level_end",
          {{"level_id", levelId}, {"duration_on_screen", durationOnScreen}, {"wrong_words", wrongWords}});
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

void TrackingManager::LogEvent_END_QUEST_NO_CLAIM(int32_t questId, int32_t questOrder) {
    track("END_QUEST_NO_CLAIM", {{"quest_id", questId}, {"quest_order", questOrder}});
}

void TrackingManager::trackDynamicStep(const char* stepName, int32_t levelId) {
    track("TUTORIAL_DYNAMIC_STEP", {{"step_name", std::string(stepName)}, {"level_id", levelId}});
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_first_open(int32_t levelId) {
    trackDynamicStep("daily_quest_first_open", levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_complete(int32_t levelId) {
    trackDynamicStep("daily_quest_complete", levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_receive_reward(int32_t levelId) {
    trackDynamicStep("daily_quest_receive_reward", levelId);
}

void TrackingManager::LogEvent_TUTORIAL_DYNAMIC_STEP_daily_quest_watch_ads(int32_t levelId) {
    trackDynamicStep("daily_quest_watch_ads", levelId);
}
