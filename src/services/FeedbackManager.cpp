/*
 * Sends user feedback as JSON over https and keeps one failed message in the preferences for
 * another try. PostFeedback builds the text, SendFeedback posts it and polls the request from a
 * routine of the service, and finished either clears the stored message or stores the failed one.
 * The constructor sends a stored message again, so the service must be able to start routines by
 * then.
 */
#include "services/FeedbackManager.h"

#include <sys/utsname.h>

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/Format.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/net/Http.h"
#include "services/NativeHelper.h"

using engine::Wait;
using engine::net::HttpResult;

namespace {

constexpr const char* kPackageName = "com.tiluna.play";
constexpr const char* kProductName = "Tiluna";

// The machine's kind, and the operating system's name and release, as the system reports them.
std::string deviceModel() {
    // A failed call gives an empty text, and the feedback is sent all the same.
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string();
}

std::string osVersion() {
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : std::string();
}

}  // namespace

FeedbackManager::FeedbackManager(std::string endPoint, IMainAppService& service, double timeoutSeconds)
    : _endPoint(std::move(endPoint)), _service(service), _timeoutSeconds(timeoutSeconds) {
    // The stored message is not removed here; it goes only once the server has accepted it, so a
    // failed or interrupted attempt keeps it for the next start.
    const std::string pending = engine::Prefs::GetString(kPendingFeedbackKey);
    if (pending.empty()) return;
    engine::Log::Info("[FeedbackManager] Sending pending feedback...");
    SendFeedback(pending);
}

// The flag is shared with the routines, which belong to the service and may outlive this object.
// They test it before touching any member.
FeedbackManager::~FeedbackManager() {
    *_alive = false;
}

void FeedbackManager::PostFeedback(const std::string& email, const std::string& message, int32_t rating,
                                   const std::string& version, const std::string& tracking) {
    // The ordered JSON type writes the keys in the order given here. The time is cut to whole
    // seconds.
    const nlohmann::ordered_json request = {
        {"email", email},
        {"feedback", message},
        {"rating", rating},
        {"os", "android"},
        {"device", deviceModel()},
        {"osVersion", osVersion()},
        {"packageName", kPackageName},
        {"projectName", kProductName},
        {"country", NativeHelper::GetCountry()},
        {"version", version},
        {"timestamp", static_cast<int64_t>(std::floor(engine::Clock::NowUnixSeconds()))},
        {"tracking", tracking},
    };
    // Texts that are not UTF-8 are written with replacement characters rather than refused.
    const std::string json = request.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!json.empty()) SendFeedback(json);
}

void FeedbackManager::SendFeedback(const std::string& json) {
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Post;
    request.url = _endPoint;
    request.body = json;
    request.headers = {{"Content-Type", "application/json"}};
    request.secureOnly = true;
    request.timeoutSeconds = _timeoutSeconds;
    engine::net::HttpHandle sent = engine::net::Http::Send(std::move(request));
    // The routine holds its own copies of the flag, the handle and the text, so these stay valid
    // whatever happens to this object. The text is needed again at the end, to store it or to
    // compare it with the stored one.
    _service.StartRoutine([this, alive = _alive, sent, json] {
        if (!*alive) {
            // Once the manager is gone the request is cancelled and its result is not recorded.
            sent->Cancel();
            return Wait::Done();
        }
        if (!sent->isDone()) return Wait::NextFrame();
        finished(*sent, json);
        return Wait::Done();
    });
}

void FeedbackManager::finished(const engine::net::HttpOperation& request, const std::string& json) {
    const long code = request.responseCode();
    // Both tests are needed: the request itself must succeed and the server must answer 200 to
    // 299. A 204 counts as sent, while a 302 does not and the message is kept.
    if (request.result() == HttpResult::Success && code >= 200 && code < 300) {
        engine::Log::Info("[FeedbackManager] Send feedback finished!");
        // A newer feedback that failed meanwhile stays for the next start.
        if (engine::Prefs::GetString(kPendingFeedbackKey) == json) {
            engine::Prefs::DeleteKey(kPendingFeedbackKey);
            engine::Prefs::Save();
        }
        return;
    }
    if (request.result() != HttpResult::Success) {
        engine::Log::Info("[FeedbackManager] Send feedback failed: " + request.error());
    } else {
        engine::Log::Info(
            Format::Apply("[FeedbackManager] Send feedback error with response code: {0}", code));
    }
    // There is a single slot, so a later failure replaces the message stored before it. Saving at
    // once keeps the message even if the app ends soon after.
    engine::Prefs::SetString(kPendingFeedbackKey, json);
    engine::Prefs::Save();
}
