#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EventParameters.h"
#include "foundation/SimplePair.h"
#include "foundation/SingletonMono.h"
#include "foundation/TripplePair.h"

// The save-and-track gate's queues and their release, the same for every concrete gate.
//
// Open (the state after construction), every request is forwarded at once to the hooks. Closed, each
// is logged ("[SaveAndTrack] Adding Tracking: " + name [+ ", " + parameters], "[SaveAndTrack] Adding
// Saving: " + purpose) and queued. Opening releases the queues: "[SaveAndTrack] Applying Savings and
// Trackings", then every plain event, then every event with parameters (each in request order, each
// after the line "[SaveAndTrack] Apply Tracking \"" + name + "\" at: " + caller link), then, when any
// save was queued, one save whose purpose joins the queued ones as "\"A\" at <link>, \"B\" at <link>".
// However many saves were queued, the record is written at most once.
//
// The three queues are taken out before anything is sent, so requests that a hook makes during the
// release find the gate open (or, if a hook closed it, fresh queues for the next release) and nothing
// is sent twice. A hook that throws
// during the release is logged at error level ("[SaveAndTrack] Apply Tracking \"name\" failed: " +
// reason, "[SaveAndTrack] Apply Saving failed: " + reason) and the release goes on: the other events
// still go out and the merged save still runs. While open, a hook's failure goes to the requester.
//
// Secret values in the log lines (receipts, transaction ids, backend ids, tokens) appear only as short
// hashes (LogRedaction); the hooks receive every name, map and purpose unchanged. Caller links are
// empty in this build. Main thread only.
class TrackingAndSaveGate {
public:
    virtual ~TrackingAndSaveGate() = default;

    // Whether the gate is open.
    bool IsSavingAndTrackingEnabled() const { return _isSavingAndTrackingEnabled; }

    void TrackEvent(const std::string& eventName);
    // The map is kept by reference while queued: it goes out with the content it has at release time.
    void TrackEventWithParameters(const std::string& eventName, EventParametersRef parameters);
    void SavePlayerData(const std::string& savingPurpose, int32_t deep = 0);

    // Closes the gate; nothing else.
    void DisableSavingAndTracking() { _isSavingAndTrackingEnabled = false; }
    // Opens the gate and releases the queues (also when it was open: then only the first line is logged).
    void EnableSavingAndTracking();

protected:
    // Writes the player record now; the purpose is only logged.
    virtual void savePlayerData(const std::string& savingPurpose, int32_t deep) = 0;
    // Hand the event to the analytics manager at once.
    virtual void apiTrackEvent(const std::string& eventName, int32_t deep) = 0;
    virtual void apiTrackEventWithParameters(const std::string& eventName,
                                             const EventParametersRef& parameters, int32_t deep) = 0;

    void ApplySavingsAndTrackings(int32_t deep);

private:
    // "[SaveAndTrack] " + text, at info level.
    static void Log(const std::string& text);

    bool _isSavingAndTrackingEnabled = true;
    // (event name, caller link), in request order.
    std::vector<SimplePair<std::string, std::string>> _trackingEvents;
    // (event name, the caller's parameter map, caller link), in request order.
    std::vector<TripplePair<std::string, EventParametersRef, std::string>> _trackingParamsEvents;
    // (saving purpose, caller link), in request order.
    std::vector<SimplePair<std::string, std::string>> _savingPurposes;
};

// The save-and-track gate as a placed singleton: the game's concrete gate derives from
// BaseTrackingAndSaveManager<itself> and fills the three hooks.
template <class T>
class BaseTrackingAndSaveManager : public SingletonMono<T>, public TrackingAndSaveGate {};
