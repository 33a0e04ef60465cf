#pragma once

#include <optional>

namespace engine::net {

// Whether the device can reach a network, the question the services ask before they send anything.
// Thread-safe.
class Network {
public:
    // True when an interface other than loopback is up and has an address, or as forced.
    static bool IsReachable();
    // Forces the answer (tests, a developer's "offline" switch); nullopt goes back to asking the system.
    static void ForceReachable(std::optional<bool> reachable);
};

}  // namespace engine::net
