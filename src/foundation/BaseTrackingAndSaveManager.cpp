/*
 * Requests to track or save pass straight to the virtual hooks while the flag is set, and
 * otherwise wait in one of three queues. Opening sets the flag and then empties the queues through
 * the same hooks, with every call wrapped so that one failure does not stop the rest. Log lines
 * are redacted here, while the hooks get the raw text.
 */
#include "foundation/BaseTrackingAndSaveManager.h"

#include <exception>
#include <utility>

#include "foundation/ListUtils.h"
#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"

namespace {

// Runs one hook of the release; a failure is logged so that the release goes on.
template <class Hook>
void releaseGuarded(const std::string& what, Hook&& hook) {
    // The hook's exception ends here, so the loops in ApplySavingsAndTrackings carry on with the
    // next entry.
    try {
        hook();
    } catch (const std::exception& error) {
        // Redaction runs on the finished line, so the exception's own text passes through it too.
        LogUtils::LogError(LogRedaction::Redact("[SaveAndTrack] " + what + " failed: " + error.what()));
    } catch (...) {
        LogUtils::LogError(LogRedaction::Redact("[SaveAndTrack] " + what + " failed: unknown exception"));
    }
}

}  // namespace

void TrackingAndSaveGate::Log(const std::string& text) {
    LogUtils::Log(LogRedaction::Redact("[SaveAndTrack] " + text));
}

void TrackingAndSaveGate::TrackEvent(const std::string& eventName) {
    if (_isSavingAndTrackingEnabled) {
        apiTrackEvent(eventName, 0);
        return;
    }
    Log("Adding Tracking: " + eventName);
    _trackingEvents.emplace_back(eventName, LogUtils::ShortScriptLink(1));
}

void TrackingAndSaveGate::TrackEventWithParameters(const std::string& eventName,
                                                   EventParametersRef parameters) {
    if (_isSavingAndTrackingEnabled) {
        apiTrackEventWithParameters(eventName, parameters, 0);
        return;
    }
    Log("Adding Tracking: " + eventName + ", " +
        (parameters ? Format::DictionaryText(*parameters) : std::string()));
    // The map is moved only after the log line above has read it.
    _trackingParamsEvents.emplace_back(eventName, std::move(parameters), LogUtils::ShortScriptLink(1));
}

void TrackingAndSaveGate::SavePlayerData(const std::string& savingPurpose, int32_t deep) {
    if (_isSavingAndTrackingEnabled) {
        // Each level adds one to the depth: a request made with the default 0 reaches the hook as
        // 1.
        savePlayerData(savingPurpose, deep + 1);
        return;
    }
    Log("Adding Saving: " + savingPurpose);
    _savingPurposes.emplace_back(savingPurpose, LogUtils::ShortScriptLink(deep + 1));
}

void TrackingAndSaveGate::EnableSavingAndTracking() {
    // The flag is set before the release, since a request made by a hook would otherwise be queued
    // again and wait for another opening.
    _isSavingAndTrackingEnabled = true;
    ApplySavingsAndTrackings(1);
}

void TrackingAndSaveGate::ApplySavingsAndTrackings(int32_t deep) {
    Log("Applying Savings and Trackings");
    const auto events = std::exchange(_trackingEvents, {});
    const auto paramsEvents = std::exchange(_trackingParamsEvents, {});
    const auto saves = std::exchange(_savingPurposes, {});

    for (const auto& event : events) {
        const std::string what = "Apply Tracking " + LogUtils::LogKey(event.t1);
        Log(what + " at: " + event.t2);
        releaseGuarded(what, [&] { apiTrackEvent(event.t1, deep + 1); });
    }
    for (const auto& event : paramsEvents) {
        const std::string what = "Apply Tracking " + LogUtils::LogKey(event.t1);
        Log(what + " at: " + event.t3);
        releaseGuarded(what, [&] { apiTrackEventWithParameters(event.t1, event.t2, deep + 1); });
    }
    // Without this return, an opening with no queued save would still write the record, with an
    // empty purpose.
    if (saves.empty()) return;
    const std::string merged = ListUtils::ToOneLineString(
        saves, [](const auto& save) { return LogUtils::LogKey(save.t1) + " at " + save.t2; }, ", ");
    releaseGuarded("Apply Saving", [&] { savePlayerData(merged, deep + 1); });
}
