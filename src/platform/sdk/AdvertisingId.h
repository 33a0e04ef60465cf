#pragma once

#include <functional>
#include <string>

namespace engine::sdk {

struct AdvertisingIdInfo {
    std::string id;               // empty when the platform gave none
    bool limitAdTracking = true;  // the user asked not to be tracked (or nothing is known)
    std::string error;            // empty when the query worked
};

// The platform's advertising identifier: a resettable id for advertising, apart from the device id.
// Main thread only.
class IAdvertisingId {
public:
    virtual ~IAdvertisingId() = default;

    // Answers at once.
    virtual AdvertisingIdInfo Query() = 0;
    // Answers on a later frame on the main thread.
    virtual void Request(std::function<void(const AdvertisingIdInfo&)> answer) = 0;
};

}  // namespace engine::sdk
