/*
 * Forwards events, user properties and screen views to the analytics SDK, or parks them while it
 * is not ready. The public log methods share one test of _isForwarding: while it is false they
 * append to a list, afterwards they call the SDK. The constructor's routine checks readiness once
 * a frame and ends after sendPending, which replays the lists through those same methods, so a
 * parked call is converted exactly as a direct one is.
 */
#include "services/FirebaseAnalyticsAgent.h"

#include <type_traits>
#include <utility>

#include "foundation/Format.h"
#include "platform/sdk/SdkServices.h"

namespace {

// The first `count` characters of a UTF-8 text; a character is a code point, never cut in the middle.
std::string firstCharacters(const std::string& text, size_t count) {
    // A UTF-8 continuation byte has the form 10xxxxxx, so just the bytes that begin a character
    // are counted. The cut falls on the first byte of the character after the last one kept: "aéb"
    // with a count of 2 is four bytes and is cut at index 3, which keeps both bytes of é.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (characters == count) return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

}  // namespace

FirebaseAnalyticsAgent::FirebaseAnalyticsAgent(IMainAppService& service) : _service(service) {
    // The first step may already run inside this call; the lists are then still empty and
    // sendPending just turns forwarding on. The routine captures this, so the agent must live
    // until it has ended.
    _service.StartRoutine([this]() {
        if (!_service.IsFirebaseReady()) return engine::Wait::NextFrame();
        sendPending();
        return engine::Wait::Done();
    });
}

std::vector<engine::sdk::AnalyticsParameter> FirebaseAnalyticsAgent::ToSdkParameters(
    const EventParameters& parameters) {
    std::vector<engine::sdk::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        std::visit(
            [&, &name = name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // bool counts as an integral type in C++, so it is excluded here to reach the text
                // branch.
                if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
                    converted.push_back({name, static_cast<int64_t>(v)});
                } else if constexpr (std::is_floating_point_v<V>) {
                    converted.push_back({name, static_cast<double>(v)});
                } else {
                    converted.push_back({name, firstCharacters(Format::ToText(v), kMaxTextParameterLength)});
                }
            },
            value);
    }
    return converted;
}

void FirebaseAnalyticsAgent::LogEvent(const std::string& eventName) {
    if (!_isForwarding) {
        _pendingEvents.push_back({eventName, std::nullopt});
        return;
    }
    engine::sdk::SdkServices::Analytics().LogEvent(eventName);
}

void FirebaseAnalyticsAgent::LogEventWithParameters(const std::string& eventName,
                                                    const EventParametersRef& parameters) {
    if (!_isForwarding) {
        _pendingEvents.push_back({eventName, parameters});
        return;
    }
    engine::sdk::IAnalytics& analytics = engine::sdk::SdkServices::Analytics();
    if (parameters) {
        analytics.LogEvent(eventName, ToSdkParameters(*parameters));
    } else {
        analytics.LogEvent(eventName, {});
    }
}

void FirebaseAnalyticsAgent::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_isForwarding) {
        _pendingUserProperties.push_back({name, value});
        return;
    }
    engine::sdk::SdkServices::Analytics().SetUserProperty(name, value);
}

void FirebaseAnalyticsAgent::LogSceneName(const std::string& sceneName, const std::string& sceneClass) {
    if (!_isForwarding) {
        _pendingScreenViews.push_back({sceneName, sceneClass});
        return;
    }
    engine::sdk::SdkServices::Analytics().LogScreenView(sceneName, sceneClass);
}

void FirebaseAnalyticsAgent::sendPending() {
    // Set before the replay, because the methods called below would otherwise put the entries back
    // into the lists.
    _isForwarding = true;
    for (const auto& event : std::exchange(_pendingEvents, {})) {
        if (event.Parameters) {
            LogEventWithParameters(event.EventName, *event.Parameters);
        } else {
            LogEvent(event.EventName);
        }
    }
    for (const auto& property : std::exchange(_pendingUserProperties, {}))
        SetUserProperty(property.Name, property.Value);
    for (const auto& view : std::exchange(_pendingScreenViews, {})) LogSceneName(view.Name, view.Class);
}
