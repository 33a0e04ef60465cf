#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/net/HttpOperation.h"
#include "services/IMainAppService.h"

// Registers the device with the kit's game service and obtains the kit's user id for it. A
// registration is skipped while the last success is younger than the configured time; a failed
// attempt is retried (3 s later, at most the configured number of times per run, and only while the
// network is reachable). Each registration ends in one of the three events. Main thread only; the
// routines run on the kit object.
//
// The request is a POST of the JSON body to the root address joined with the users path as a URL,
// with the basic authorization of the configured user; it goes over https only (http only to a
// loopback host: local servers and tests), with a time-out of 30 s at which the request is aborted.
// Seconds are whole 64-bit Unix seconds; a last success in the future counts as expired. Log lines
// show neither the credentials, nor the user id, nor the service's answer in the clear.
class ZephraGameService {
public:
    enum class ErrorCode : int32_t {
        BodyEmpty = 1,
        PlatformNotSupport = 2,
        iOSMissingIDFAorIDFV = 3,
        AndroidMissingAID = 4,
        EmailInvalid = 5,
        MissingFirebaseId = 6,
        ParseJsonException = 50,  // the answer's body is no readable response (or empty)
        NoInternet = 51,          // the network is unreachable when a registration is due
        RequestTimeOut = 52,      // no answer within 30 s
        NetworkError = 53,        // the request failed at network level
        HttpError = 54,           // the service answered with an HTTP error status
        UnknownError = 99,
        MissingSomeFields = 9999,  // the service answered "success" false
    };
    static const char* ErrorCodeName(ErrorCode code);

    static constexpr double kRequestTimeoutSeconds = 30.0;
    static constexpr float kRetryDelaySeconds = 3.0f;
    // How long the registration waits for the advertising identifier before it goes on without one.
    static constexpr double kAdvertisingIdWaitSeconds = 5.0;

    ZephraGameService(std::string projectId, std::string rootAPI, std::string usersAPI, std::string username,
                      std::string password, int32_t maxRetryCount, int32_t timeToNextRegister,
                      IMainAppService& service);
    // Stops the routines and aborts a request in flight; no event is raised afterwards.
    ~ZephraGameService();
    ZephraGameService(const ZephraGameService&) = delete;
    ZephraGameService& operator=(const ZephraGameService&) = delete;

    // Asks for a registration. Ignored while one runs or waits for its retry.
    void RegisterUser();

    // `root` and `usersPath` joined with exactly one "/" between them.
    static std::string UsersAddress(std::string_view root, std::string_view usersPath);

    int32_t currentRetryCount() const { return _currentRetryCount; }
    // A registration runs, or waits for its retry.
    bool isRegistering() const { return _registering || _waitingRetry; }

    engine::Event<std::string> OnRegisterSuccessEvent;   // the user id
    engine::Event<std::string> OnRegisterIgnoreByCache;  // the stored user id
    engine::Event<ErrorCode, std::string> OnRegisterFailedEvent;

private:
    struct Attempt;

    engine::Wait registration(Attempt& attempt);
    void send(Attempt& attempt);
    engine::Wait answered(const engine::net::HttpOperation& request);
    void readAnswer(const std::string& body);
    void succeeded(const std::string& userId);
    // A failed attempt: retried while the network is reachable and retries are left, else reported.
    void attemptFailed(ErrorCode code, const std::string& message);
    // Starts the retry wait; false (with a warning) when the retries are spent.
    bool scheduleRetry();
    void fail(ErrorCode code, const std::string& message);

    std::string _projectId;
    std::string _usersAddress;
    std::string _username;
    std::string _password;
    int32_t _maxRetryCount;
    int64_t _timeToNextRegister;  // seconds
    IMainAppService& _service;
    int32_t _currentRetryCount = 0;
    bool _registering = false;                                    // the registration routine runs
    bool _waitingRetry = false;                                   // the retry routine waits
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // false once destroyed: routines end
    engine::net::HttpHandle _request;                             // of the running registration
};
