#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseTrackingAndSaveManager.h"

// The game's save-and-track gate, placed in the scene: saves go to the game controller, events to the
// kit's analytics manager (every agent except the attribution one). Closed during start-up, it queues
// both and releases them when it opens again.
class TrackAndSaveManager : public BaseTrackingAndSaveManager<TrackAndSaveManager> {
    ENGINE_TYPE_NAME(TrackAndSaveManager)

protected:
    void savePlayerData(const std::string& savingPurpose, int32_t deep) override;
    // Without the kit's analytics manager the event is logged as dropped.
    void apiTrackEvent(const std::string& eventName, int32_t deep) override;
    void apiTrackEventWithParameters(const std::string& eventName, const EventParametersRef& parameters,
                                     int32_t deep) override;
};
