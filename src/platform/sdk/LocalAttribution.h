#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/Attribution.h"

namespace engine::sdk {

// The embedded attribution SDK. It writes to the analytics log ("sdk": "attribution"):
//   {"type": "install"}                      the first start on this device
//   {"type": "session", "count": n}          every start, and a resume after kSessionGapSeconds away
//   {"type": "event", "token": <redacted>, "callback_params": {...}, "revenue": x, "currency": ...,
//    "transaction_id": ...}                  the last four only when given
// Event tokens are configuration secrets, so the analytics log keeps them, and the transaction ids,
// hashed (Redact::ShortHash), and log lines only in the form Redact::Secret gives. Events
// tracked in the background wait for the resume unless sending in the background is allowed. The
// attribution of this device is "Organic": it is told to the configured callback once per install, on
// a background thread. What must outlive the run is kept in "attribution_state.json" in the data folder;
// a file it cannot use is moved aside (StateFile) and the SDK starts as on a new install.
class LocalAttribution : public IAttribution {
public:
    static constexpr const char* kStateFileName = "attribution_state.json";
    static constexpr double kSessionGapSeconds = 1800;

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const AttributionEvent& event) override;
    void OnPause() override;
    void OnResume() override;

private:
    void record(const nlohmann::ordered_json& line);
    void startSession();
    void save();
    // The configured log level as it applies (suppression only when allowed).
    int logLevel() const;

    bool started_ = false;
    bool paused_ = false;
    AttributionConfig config_;
    nlohmann::json state_ = nlohmann::json::object();
    std::vector<nlohmann::ordered_json> waiting_;  // events tracked while paused
};

}  // namespace engine::sdk
