#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post };

// What to send. Addresses may be http, https or file (local content, GET only).
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent in this order, as given.
    std::vector<std::pair<std::string, std::string>> headers;
    // The raw body of a POST, sent byte for byte.
    std::string body;
    // Limit for the whole exchange, seconds; 0 or less: no limit.
    double timeoutSeconds = 0;
    // Refuse the request unless its address, and every redirect, is https or a loopback http address
    // (AddressPolicy::IsSecureOrLoopback). For requests that carry identifiers or credentials.
    bool secureOnly = false;
};

}  // namespace engine::net
