/*
 * Splits an address with libcurl's URL parser and decides from its scheme and host whether it is
 * https or stays on this machine. IsSecureOrLoopback calls Split first and passes the host to
 * IsLoopbackHost only for plain http. Names are compared as text and number addresses in binary
 * form; nothing is looked up over the network. There is no shared state, so calls need no order.
 */
#include "platform/net/AddressPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace engine::net {

namespace {

std::string lower(std::string text) {
    // Changes ASCII letters only ('A' is 65, plus 32 gives 'a'), so the result does not depend on
    // the locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string result = text;
    curl_free(text);
    return result;
}

}  // namespace

AddressPolicy::Parts AddressPolicy::Split(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle) return {};
    // Without a scheme libcurl would guess one; an address here must name its own.
    const std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return {};
    }
    Parts parts{lower(part(handle.get(), CURLUPART_SCHEME)), lower(part(handle.get(), CURLUPART_HOST))};
    // inet_pton does not accept brackets, so "[::1]" (5 characters) becomes the 3 characters from
    // index 1, "::1".
    if (parts.host.size() >= 2 && parts.host.front() == '[' && parts.host.back() == ']') {
        parts.host = parts.host.substr(1, parts.host.size() - 2);
    }
    return parts;
}

bool AddressPolicy::IsLoopbackHost(std::string_view host) {
    const std::string name = lower(std::string(host));
    // ".localhost" has 10 characters, so the size test demands at least one more in front:
    // "a.localhost" passes.
    if (name == "localhost" || (name.size() > 10 && name.ends_with(".localhost"))) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
        static const in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
        return std::equal(std::begin(v6.s6_addr), std::end(v6.s6_addr), std::begin(loopback.s6_addr));
    }
    return false;
}

bool AddressPolicy::IsSecureOrLoopback(std::string_view url) {
    const Parts parts = Split(url);
    if (parts.host.empty()) return false;
    if (parts.scheme == "https") return true;
    return parts.scheme == "http" && IsLoopbackHost(parts.host);
}

}  // namespace engine::net
