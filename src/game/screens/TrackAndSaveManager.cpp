/*
 * Delivers save requests to the game controller and events to the analytics manager. Each override
 * looks its target up at the moment of the call and passes the request on with deep raised by one.
 * If the target is absent, the request is dropped with an error line and is not kept for a retry
 * here.
 */
#include "game/screens/TrackAndSaveManager.h"

#include "foundation/LogUtils.h"
#include "game/core/GameController.h"
#include "platform/engine/ComponentRegistry.h"
#include "services/AnalyticsManager.h"
#include "services/ZephraApp.h"

ENGINE_REGISTER_COMPONENT(TrackAndSaveManager);

namespace {

// Either the kit or its manager can be missing. Both cases log the event name and give null, so
// callers need a single test.
AnalyticsManager* analytics(const std::string& eventName) {
    ZephraApp* kit = ZephraApp::Instance();
    AnalyticsManager* manager = kit ? kit->AnalyticsManager() : nullptr;
    if (!manager)
        LogUtils::LogError("[SaveAndTrack] No analytics manager; the event \"" + eventName + "\" is dropped");
    return manager;
}

}  // namespace

void TrackAndSaveManager::savePlayerData(const std::string& savingPurpose, int32_t deep) {
    if (GameController* controller = GameController::Instance()) {
        controller->DoSavePlayerData(savingPurpose, deep + 1);
    } else {
        LogUtils::LogError("[SaveAndTrack] No game controller; the save \"" + savingPurpose +
                           "\" is dropped");
    }
}

void TrackAndSaveManager::apiTrackEvent(const std::string& eventName, int32_t deep) {
    if (AnalyticsManager* manager = analytics(eventName)) manager->TrackEvent(eventName, false, deep + 1);
}

void TrackAndSaveManager::apiTrackEventWithParameters(const std::string& eventName,
                                                      const EventParametersRef& parameters, int32_t deep) {
    if (AnalyticsManager* manager = analytics(eventName))
        manager->TrackEventWithParameters(eventName, parameters, false, deep + 1);
}
