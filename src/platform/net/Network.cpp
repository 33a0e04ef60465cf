/*
 * Answers whether a network is reachable, from a forced value if one is set and otherwise from the
 * system's interface list. The list is read anew on each unforced call, and nothing is sent.
 */
#include "platform/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine::net {

namespace {

// -1: ask the system; 0 or 1: forced.
std::atomic<int> forced{-1};

bool systemReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address; its family cannot be read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace

bool Network::IsReachable() {
    // Read once, so a change from another thread cannot fall between the test and the use.
    const int value = forced.load();
    return value < 0 ? systemReachable() : value == 1;
}

void Network::ForceReachable(std::optional<bool> reachable) {
    forced.store(reachable ? (*reachable ? 1 : 0) : -1);
}

}  // namespace engine::net
