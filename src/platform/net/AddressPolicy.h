#pragma once

#include <string>
#include <string_view>

namespace engine::net {

// Rules about the addresses requests may go to. Thread-safe.
class AddressPolicy {
public:
    // The lower-case scheme ("https", "file", ...) and host of an absolute address; both empty when the
    // text is not an absolute address. An IPv6 host comes without its brackets.
    struct Parts {
        std::string scheme;
        std::string host;
    };
    static Parts Split(std::string_view url);

    // "localhost" (or a name below it), an address of 127.0.0.0/8, or ::1.
    static bool IsLoopbackHost(std::string_view host);
    // An https address, or an http address of a loopback host (local servers and tests). Services that
    // send identifiers or credentials accept nothing else.
    static bool IsSecureOrLoopback(std::string_view url);
};

}  // namespace engine::net
