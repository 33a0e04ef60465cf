#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace engine {
class Texture;
}

namespace engine::net {

// What became of a request.
enum class HttpResult {
    InProgress,    // not finished
    Success,       // an answer with a status below 400 (and, for an image request, a decoded image)
    NetworkError,  // no usable answer: unreachable, broken off, timed out, cancelled or refused
    HttpError,     // the server answered with a status of 400 or more
    DecodeError,   // the answer arrived but its body could not be decoded as asked
};

const char* HttpResultName(HttpResult result);

class PixelBuffer;

// One request in flight and, once done, its answer. Made by Http; shared between the caller and the
// worker thread. The answer's fields are written by the worker before isDone turns true and never
// afterwards, so the main thread reads them freely once isDone() is true (or inside the completion).
class HttpOperation {
public:
    using Completion = std::function<void(HttpOperation&)>;

    explicit HttpOperation(HttpRequest request);

    const HttpRequest& request() const { return request_; }
    const std::string& url() const { return request_.url; }

    // Thread-safe.
    bool isDone() const { return done_.load(std::memory_order_acquire); }

    // The fields below may be read only once isDone() is true.
    HttpResult result() const;
    // The answer's HTTP status; 200 for a file that was read; 0 when there was no answer.
    long responseCode() const;
    // Why the request failed, for log lines ("HTTP 404", "Request timed out", libcurl's message);
    // empty on success.
    const std::string& error() const;
    // The answer's body as it came, also for error statuses.
    const std::string& body() const;
    bool timedOut() const;
    // Cancel was called before the request finished.
    bool cancelled() const;
    // The decoded picture of an image request that succeeded; null otherwise.
    const std::shared_ptr<const PixelBuffer>& image() const;
    // The same picture as an engine texture named after the address, made on first use; null when
    // there is no picture. Main thread only.
    std::shared_ptr<Texture> texture();

    // Stops the request: it finishes as a NetworkError that is cancelled, and its completion does not
    // run (when called on the main thread, where completions run). Once done, the answer stays as it
    // came, but a completion that has not run yet still does not run, so a caller that is going away
    // may always cancel.
    void Cancel();
    bool cancelRequested() const { return cancelRequested_.load(std::memory_order_acquire); }

private:
    friend class HttpWorker;

    void requireDone() const;
    // Called once by the worker; publishes the answer.
    void finish(HttpResult result, long code, std::string error, std::string body, bool timedOut,
                std::shared_ptr<const PixelBuffer> image);

    HttpRequest request_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelRequested_{false};
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    bool timedOut_ = false;
    bool cancelled_ = false;
    std::shared_ptr<const PixelBuffer> image_;
    std::shared_ptr<Texture> texture_;  // main thread only
};

using HttpHandle = std::shared_ptr<HttpOperation>;

}  // namespace engine::net
