#pragma once

#include <optional>

#include "platform/sdk/AdvertisingId.h"

namespace engine::sdk {

// The embedded advertising identifier: a random UUID made once and kept in "advertising_id" in the
// data folder (StoredId: a damaged file, or a folder in its place, is moved aside before a new id is
// made); tracking is not limited unless set.
class LocalAdvertisingId : public IAdvertisingId {
public:
    static constexpr const char* kFileName = "advertising_id";

    AdvertisingIdInfo Query() override;
    void Request(std::function<void(const AdvertisingIdInfo&)> answer) override;

    void SetLimitAdTracking(bool limit) { limit_ = limit; }
    // Makes every later query fail with this error text (nullopt: they work again).
    void SetFailure(std::optional<std::string> error) { failure_ = std::move(error); }

private:
    std::string id();

    std::string id_;
    bool limit_ = false;
    std::optional<std::string> failure_;
};

}  // namespace engine::sdk
