/*
 * Holds a request's answer and hands it from the worker thread to its readers. The worker calls
 * finish, which fills the plain fields and then sets done_; readers test isDone before touching
 * them, so the fields need no lock. Cancel travels the other way, through a second atomic flag
 * that the worker polls.
 */
#include "platform/net/HttpOperation.h"

#include <cassert>

#include "platform/net/PixelBuffer.h"

namespace engine::net {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::NetworkError:
            return "NetworkError";
        case HttpResult::HttpError:
            return "HttpError";
        case HttpResult::DecodeError:
            return "DecodeError";
    }
    return "Unknown";
}

HttpOperation::HttpOperation(HttpRequest request) : request_(std::move(request)) {}

// The check is an assert, so builds with NDEBUG do not make it.
void HttpOperation::requireDone() const {
    assert(isDone() && "an HTTP answer is read only after the request is done");
}

// Unlike the other getters this may be called at any time: result_ is not read until done_ is set.
HttpResult HttpOperation::result() const {
    return isDone() ? result_ : HttpResult::InProgress;
}

long HttpOperation::responseCode() const {
    requireDone();
    return responseCode_;
}

const std::string& HttpOperation::error() const {
    requireDone();
    return error_;
}

const std::string& HttpOperation::body() const {
    requireDone();
    return body_;
}

bool HttpOperation::timedOut() const {
    requireDone();
    return timedOut_;
}

bool HttpOperation::cancelled() const {
    requireDone();
    return cancelled_;
}

const std::shared_ptr<const PixelBuffer>& HttpOperation::image() const {
    requireDone();
    return image_;
}

std::shared_ptr<Texture> HttpOperation::texture() {
    // image() also checks that the request is done. If no texture could be made, nothing is kept
    // and the next call tries again.
    if (!texture_ && image()) texture_ = image_->ToTexture(url());
    return texture_;
}

void HttpOperation::Cancel() {
    cancelRequested_.store(true, std::memory_order_release);
}

void HttpOperation::finish(HttpResult result, long code, std::string error, std::string body, bool timedOut,
                           std::shared_ptr<const PixelBuffer> image) {
    result_ = result;
    responseCode_ = code;
    error_ = std::move(error);
    body_ = std::move(body);
    timedOut_ = timedOut;
    // Records the flag as it stands now; a later Cancel does not change cancelled_.
    cancelled_ = cancelRequested();
    image_ = std::move(image);
    // Must stay last: the release store pairs with the acquire load in isDone, so a thread that
    // sees true also sees the fields written above.
    done_.store(true, std::memory_order_release);
}

}  // namespace engine::net
