#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpOperation.h"

namespace engine::net {

// The game's web requests over libcurl. Every request runs on one shared worker thread; nothing blocks
// the caller. A request is done when its handle says so (for frame-driven routines that poll), and
// then its completion, when given, runs on the main thread through the engine's main-thread queue, on
// a later frame, never inside the call. Start requests on the main thread.
class Http {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static HttpHandle Send(HttpRequest request, HttpOperation::Completion completion = {});

    // A POST of `body` as it is, with `headers`.
    static HttpHandle Post(std::string url, std::string body, Headers headers,
                           HttpOperation::Completion completion = {});
    // A GET whose answer is kept as bytes (HttpOperation::body).
    static HttpHandle Get(std::string url, HttpOperation::Completion completion = {});
    // A GET whose answer is decoded as a picture on the worker thread (HttpOperation::image). An answer
    // that is no picture finishes as DecodeError; the raw bytes stay in body(). HttpOperation::texture
    // gives the picture as an engine texture.
    static HttpHandle GetImage(std::string url, HttpOperation::Completion completion = {});
    // The same for a request with its own settings (time-out, secure-only); it is sent as a GET.
    static HttpHandle GetImage(HttpRequest request, HttpOperation::Completion completion = {});

    // Requests started and not yet done. Thread-safe.
    static int InFlight();
};

}  // namespace engine::net
