/*
 * Runs a device registration as a routine stepped once per frame, from the advertising identifier
 * through the HTTP request to the parsed answer. RegisterUser decides whether an attempt starts at
 * all, and registration moves it through the phases kept in an Attempt. The outcome reaches
 * succeeded, fail or scheduleRetry, and a retry enters RegisterUser again, so every check is
 * repeated. The flags _registering and _waitingRetry keep a second attempt from starting
 * alongside. Routines hold their own share of _alive and test it before they touch the service.
 */
#include "services/ZephraGameService.h"

#include <cmath>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/Format.h"
#include "foundation/LogRedaction.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/net/AddressPolicy.h"
#include "platform/net/Http.h"
#include "platform/net/Network.h"
#include "platform/sdk/AdvertisingId.h"
#include "platform/sdk/SdkServices.h"

using engine::Wait;
using engine::net::HttpResult;

namespace {

// Both keys are written together by succeeded. Changing the time key makes stored successes
// unreadable, so devices register again; changing the id key alone leaves the cached branch
// without its id.
constexpr const char* kUserIdKey = "ZGSUserId";
constexpr const char* kLastSuccessTimeKey = "ZGSLastSuccessTime";

int64_t nowUnixSeconds() {
    return static_cast<int64_t>(std::floor(engine::Clock::NowUnixSeconds()));
}

// The last success as stored (decimal seconds); none when never stored or unreadable.
std::optional<int64_t> lastSuccessTime() {
    return Format::TryParseLong(engine::Prefs::GetString(kLastSuccessTimeKey));
}

// The UTF-8 text as ISO-8859-1 bytes; a character outside it becomes "?".
std::string latin1(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell the length of the sequence: 110 means two bytes,
        // 1110 three, 11110 four. A continuation byte in first place matches none of them and
        // gives 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A sequence cut off by the end of the text is caught before its missing bytes are read.
        // Just one byte is skipped, so decoding resumes at the next possible character.
        if (length == 0 || i + length > text.size()) {
            bytes += '?';
            ++i;
            continue;
        }
        // The mask drops the length bits and each further byte adds six: C3 A9 gives 3, then 3 *
        // 64 + 0x29 = 0xE9, a single output byte.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // One "?" replaces the whole character, not each of its bytes: E2 82 AC decodes to 0x20AC,
        // which is above 0xFF.
        bytes += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return bytes;
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read back as four 6-bit digits: "a:b" becomes "YTpi". The
        // unsigned casts matter because latin1 yields bytes above 0x7F, which a signed char would
        // extend with ones over the rest of the group.
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        // Padding follows from the input length, not from the bits, since real zero bits must give
        // the digit "A". Two bytes "Ma" give "TWE=".
        text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return text;
}

// A JSON library message without the part of the body it quotes.
std::string withoutQuotedBody(std::string message) {
    // Cuts from the marker to the end; a message without the marker passes unchanged.
    const size_t quoted = message.find("; last read:");
    if (quoted != std::string::npos) message.erase(quoted);
    return message;
}

}  // namespace

// One registration: the advertising identifier, then the request and its answer.
struct ZephraGameService::Attempt {
    // The phases run in this order and never go back; a retry gets a fresh Attempt.
    enum class Phase { AskAdvertisingId, WaitAdvertisingId, WaitAnswer };
    Phase phase = Phase::AskAdvertisingId;
    // Shared with the SDK callback, which may answer after the wait has run out and the Attempt is
    // gone. The pointer is always set; the optional inside stays empty until the answer comes.
    std::shared_ptr<std::optional<engine::sdk::AdvertisingIdInfo>> advertisingId =
        std::make_shared<std::optional<engine::sdk::AdvertisingIdInfo>>();
    double askedAt = 0;  // unscaled seconds
    double sentAt = 0;
};

const char* ZephraGameService::ErrorCodeName(ErrorCode code) {
    // There is no default case, so a compiler can warn when a new code lacks its name. Values
    // outside the enumeration reach the return below.
    switch (code) {
        case ErrorCode::BodyEmpty:
            return "BodyEmpty";
        case ErrorCode::PlatformNotSupport:
            return "PlatformNotSupport";
        case ErrorCode::iOSMissingIDFAorIDFV:
            return "iOSMissingIDFAorIDFV";
        case ErrorCode::AndroidMissingAID:
            return "AndroidMissingAID";
        case ErrorCode::EmailInvalid:
            return "EmailInvalid";
        case ErrorCode::MissingFirebaseId:
            return "MissingFirebaseId";
        case ErrorCode::ParseJsonException:
            return "ParseJsonException";
        case ErrorCode::NoInternet:
            return "NoInternet";
        case ErrorCode::RequestTimeOut:
            return "RequestTimeOut";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::HttpError:
            return "HttpError";
        case ErrorCode::UnknownError:
            return "UnknownError";
        case ErrorCode::MissingSomeFields:
            return "MissingSomeFields";
    }
    return "UnknownError";
}

// The service is kept by reference and must outlive this object. The address is joined once here,
// so each attempt posts to the same one.
ZephraGameService::ZephraGameService(std::string projectId, std::string rootAPI, std::string usersAPI,
                                     std::string username, std::string password, int32_t maxRetryCount,
                                     int32_t timeToNextRegister, IMainAppService& service)
    : _projectId(std::move(projectId)),
      _usersAddress(UsersAddress(rootAPI, usersAPI)),
      _username(std::move(username)),
      _password(std::move(password)),
      _maxRetryCount(maxRetryCount),
      _timeToNextRegister(timeToNextRegister),
      _service(service) {}

// Routines already handed to the service cannot be recalled from here, so clearing the shared flag
// makes their next step end before it uses the destroyed object.
ZephraGameService::~ZephraGameService() {
    *_alive = false;
    if (_request) _request->Cancel();
}

// Slashes are trimmed on both sides of the joint only: "root//" and "/users" give "root/users". An
// empty path still leaves the slash, as in "root/".
std::string ZephraGameService::UsersAddress(std::string_view root, std::string_view usersPath) {
    while (!root.empty() && root.back() == '/') root.remove_suffix(1);
    while (!usersPath.empty() && usersPath.front() == '/') usersPath.remove_prefix(1);
    return std::string(root) + "/" + std::string(usersPath);
}

void ZephraGameService::RegisterUser() {
    if (isRegistering()) return;
    const int64_t now = nowUnixSeconds();
    const std::optional<int64_t> last = lastSuccessTime();
    // With an interval of 3600, a success 3599 seconds ago skips the registration and one 3600
    // seconds ago does not; an interval of 0 never skips. Without the first comparison, a clock
    // set back would give a negative age, which would count as fresh until the clock caught up.
    if (last && *last <= now && now - *last < _timeToNextRegister) {
        OnRegisterIgnoreByCache.Raise(engine::Prefs::GetString(kUserIdKey));
        return;
    }
    // Tested after the cache, so a device that is offline but registered recently still reports
    // its stored id. Being offline here uses up no retry.
    if (!engine::net::Network::IsReachable()) {
        engine::Log::Info("[ZGS] No internet!");
        fail(ErrorCode::NoInternet, "NoInternet");
        return;
    }
    engine::Log::Info("[ZGS] Registering user ...");
    // Set before the routine is started, so a second call in the meantime is ignored.
    _registering = true;
    // The state has to last from one step of the routine to the next, and copies of the lambda
    // must share it.
    auto attempt = std::make_shared<Attempt>();
    _service.StartRoutine(
        [this, alive = _alive, attempt] { return *alive ? registration(*attempt) : Wait::Done(); });
}

// Each call does the work of one phase at most and returns how long to wait; Wait::Done ends the
// routine.
Wait ZephraGameService::registration(Attempt& attempt) {
    const double now = engine::Time::unscaledTime();
    switch (attempt.phase) {
        case Attempt::Phase::AskAdvertisingId:
            // The callback captures the answer slot and not the service, so a late answer touches
            // nothing that may have been destroyed.
            engine::sdk::SdkServices::AdvertisingId().Request(
                [answer = attempt.advertisingId](const engine::sdk::AdvertisingIdInfo& info) {
                    *answer = info;
                });
            attempt.askedAt = now;
            attempt.phase = Attempt::Phase::WaitAdvertisingId;
            return Wait::NextFrame();
        case Attempt::Phase::WaitAdvertisingId:
            // Goes on as soon as an answer is there, even one carrying an error, or once the wait
            // has run out.
            if (!attempt.advertisingId->has_value() && now - attempt.askedAt < kAdvertisingIdWaitSeconds)
                return Wait::NextFrame();
            // This fills _request, which the next phase dereferences without a test, so the phase
            // may change only afterwards.
            send(attempt);
            attempt.sentAt = now;
            attempt.phase = Attempt::Phase::WaitAnswer;
            return Wait::NextFrame();
        case Attempt::Phase::WaitAnswer:
            if (!_request->isDone()) {
                // This limit is kept beside the request's own time-out of equal length; whichever
                // is noticed first ends the attempt, and both report RequestTimeOut.
                if (now - attempt.sentAt < kRequestTimeoutSeconds) return Wait::NextFrame();
                engine::Log::Warning("[ZGS] Register user has been timeout!");
                _request->Cancel();
                _request.reset();
                // Cleared before the failure is handled, so a listener of the failure event can
                // start a new registration at once.
                _registering = false;
                attemptFailed(ErrorCode::RequestTimeOut, "RequestTimeOut");
                return Wait::Done();
            }
            // The member is emptied before the answer is handled, while the temporary handle keeps
            // the operation alive until answered returns. Events raised in there find no old
            // request in the service.
            return answered(*std::exchange(_request, nullptr));
    }
    return Wait::Done();
}

void ZephraGameService::send(Attempt& attempt) {
    // Stays empty when no answer came in time or the answer carries an error; the registration is
    // sent all the same.
    std::string advertisingId;
    if (attempt.advertisingId->has_value() && (*attempt.advertisingId)->error.empty())
        advertisingId = (*attempt.advertisingId)->id;
    // The ordered type keeps the members as written here, where plain nlohmann::json would sort
    // them by key. Fields without a value are sent as empty texts rather than left out.
    nlohmann::ordered_json body = {
        {"m_platform", 2},
        {"email", ""},
        {"fb_id", ""},
        {"phone_number", ""},
        {"project_id", _projectId},
        {"ios_idfa", ""},
        {"ios_idfv", ""},
        {"android_advertising_id", advertisingId},
    };
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Post;
    request.url = _usersAddress;
    request.body = body.dump();
    request.headers = {{"Content-Type", "application/json"}};
    // The credentials travel only where nobody can read them on the way.
    if (engine::net::AddressPolicy::IsSecureOrLoopback(_usersAddress))
        request.headers.emplace_back("AUTHORIZATION", "Basic " + base64(latin1(_username + ":" + _password)));
    request.secureOnly = true;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    _request = engine::net::Http::Send(std::move(request));
}

Wait ZephraGameService::answered(const engine::net::HttpOperation& request) {
    _registering = false;
    // Tested before the result, so that a time-out gets its own code whatever result the operation
    // reports with it.
    if (request.timedOut()) {
        attemptFailed(ErrorCode::RequestTimeOut, "RequestTimeOut");
    } else if (request.result() == HttpResult::NetworkError) {
        attemptFailed(ErrorCode::NetworkError, "NetworkError_" + request.error());
    } else if (request.result() == HttpResult::HttpError) {
        attemptFailed(ErrorCode::HttpError, "HttpError_" + request.error());
    } else if (request.result() == HttpResult::Success) {
        readAnswer(request.body());
    } else {
        // Takes any result value not named above; response code 0 with the error "aborted" reads
        // "0_aborted".
        attemptFailed(ErrorCode::UnknownError,
                      Format::ToText(request.responseCode()) + "_" + request.error());
    }
    return Wait::Done();
}

void ZephraGameService::readAnswer(const std::string& body) {
    // One handler covers broken JSON, a wrong shape and wrong member types: nlohmann's value()
    // throws when "success" is no boolean or when "result" is null, just as the checks here throw.
    try {
        const nlohmann::json response = engine::json::ParseAs<nlohmann::json>(body);
        if (!response.is_object()) throw std::invalid_argument("the answer is no JSON object");
        // A named object, because the references below may bind to it and must stay valid. The
        // contains tests are needed since [] on a constant object must not be given a missing key.
        const nlohmann::json empty = nlohmann::json::object();
        const nlohmann::json& result = response.contains("result") ? response["result"] : empty;
        const nlohmann::json& err = response.contains("err") ? response["err"] : empty;
        if (response.value("success", false)) {
            const std::string userId = result.value("zephra_id", std::string());
            if (userId.empty()) throw std::invalid_argument("the answer has no \"zephra_id\"");
            engine::Log::Info("[ZGS] Success with zephra id: " + LogRedaction::ShortHash(userId));
            succeeded(userId);
        } else {
            const int64_t code = err.value("err_code", int64_t{0});
            const std::string message = err.value("message", std::string());
            engine::Log::Info(Format::Apply("[ZGS] Failed with error: {0}({1})!", message, code));
            // A refusal by the service is final and goes straight to fail without a retry. Code 12
            // with "bad project" reads "12_bad project"; without "err" the text is "0_".
            fail(ErrorCode::MissingSomeFields, Format::ToText(code) + "_" + message);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(Format::Apply("[ZGS] JSON exception: {0}", withoutQuotedBody(error.what())));
        engine::Log::Error("[ZGS] ZGS Parse Json Error: " + LogRedaction::ShortHash(body) + " (" +
                           Format::ToText(body.size()) + " bytes)");
        // Raised at once, even when a retry follows, so listeners may see this code and later a
        // success. In attemptFailed the failure stays silent while a retry is scheduled.
        fail(ErrorCode::ParseJsonException, "ParseJsonException");
        // The service may answer properly when asked again.
        if (engine::net::Network::IsReachable()) scheduleRetry();
    }
}

void ZephraGameService::succeeded(const std::string& userId) {
    // Gives the next registration its full number of retries again; nothing else resets the count.
    _currentRetryCount = 0;
    engine::Prefs::SetString(kLastSuccessTimeKey, Format::ToText(nowUnixSeconds()));
    engine::Prefs::SetString(kUserIdKey, userId);
    // Stored before the event is raised, so a listener that calls RegisterUser already meets the
    // new success time.
    engine::Prefs::Save();
    OnRegisterSuccessEvent.Raise(userId);
}

void ZephraGameService::attemptFailed(ErrorCode code, const std::string& message) {
    // Reachability is tested first because scheduleRetry uses up a retry as soon as it is called
    // with one left.
    if (engine::net::Network::IsReachable() && scheduleRetry()) return;
    fail(code, message);
}

bool ZephraGameService::scheduleRetry() {
    // With a maximum of 2, the first two failures each schedule a retry and the third returns
    // false, which makes three requests in all.
    if (_currentRetryCount >= _maxRetryCount) {
        engine::Log::Warning("[ZGS] No more chances to retry!");
        return false;
    }
    ++_currentRetryCount;
    _waitingRetry = true;
    // The routine runs twice: the first step only asks for the delay, the second registers. The
    // lambda is mutable so that it can remember which step it is on.
    _service.StartRoutine([this, alive = _alive, waited = false]() mutable {
        if (!*alive) return Wait::Done();
        if (!waited) {
            waited = true;
            return Wait::SecondsRealtime(kRetryDelaySeconds);
        }
        // Must be cleared first, or RegisterUser would take the waiting retry for a running
        // registration and return.
        _waitingRetry = false;
        RegisterUser();
        return Wait::Done();
    });
    return true;
}

// Changes no state: callers have already cleared _registering.
void ZephraGameService::fail(ErrorCode code, const std::string& message) {
    OnRegisterFailedEvent.Raise(code, message);
}
