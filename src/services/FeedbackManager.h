#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/HttpOperation.h"
#include "services/IMainAppService.h"

// Posts a player's feedback, with the device's details, as JSON to the kit's feedback endpoint, and
// keeps one feedback for the next start until the endpoint has taken it: the stored copy
// ("PENDING_FEEDBACK") is replaced by every post that fails and deleted only after a 2xx answer. At
// creation a pending feedback is sent again. Requests go over https only (http only to a loopback
// host: local servers and tests), with a time-out. Log lines never show the feedback. Main thread
// only; the routines run on the kit object.
class FeedbackManager {
public:
    static constexpr double kRequestTimeoutSeconds = 30.0;
    static constexpr const char* kPendingFeedbackKey = "PENDING_FEEDBACK";

    // `timeoutSeconds`: the limit of one post (tests shorten it).
    FeedbackManager(std::string endPoint, IMainAppService& service,
                    double timeoutSeconds = kRequestTimeoutSeconds);
    // Aborts a post in flight; its outcome is not recorded (the stored copy stays as it was).
    ~FeedbackManager();
    FeedbackManager(const FeedbackManager&) = delete;
    FeedbackManager& operator=(const FeedbackManager&) = delete;

    // Builds the request ("email", "feedback", "rating", "os", "device", "osVersion", "packageName",
    // "projectName", "country", "version", "timestamp", "tracking", in this order) and sends it.
    void PostFeedback(const std::string& email, const std::string& message, int32_t rating,
                      const std::string& version, const std::string& tracking);
    // Posts the JSON text as it is.
    void SendFeedback(const std::string& json);

private:
    void finished(const engine::net::HttpOperation& request, const std::string& json);

    std::string _endPoint;
    IMainAppService& _service;
    double _timeoutSeconds;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // false once destroyed: routines end
};
