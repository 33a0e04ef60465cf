/*
 * Turns each kind of call into an HttpRequest and hands it to the shared worker, returning the
 * operation as the handle. The functions differ only in how they fill the request and in whether
 * the body is to be decoded as a picture.
 */
#include "platform/net/Http.h"

#include "platform/net/HttpWorker.h"

namespace engine::net {

namespace {

// The caller and the worker share the operation, so a dropped handle does not end the request;
// only Cancel asks for that.
HttpHandle start(HttpRequest request, bool decodeImage, HttpOperation::Completion completion) {
    auto operation = std::make_shared<HttpOperation>(std::move(request));
    HttpWorker::Instance().Start(operation, decodeImage, std::move(completion));
    return operation;
}

}  // namespace

HttpHandle Http::Send(HttpRequest request, HttpOperation::Completion completion) {
    return start(std::move(request), false, std::move(completion));
}

// Time-out and secureOnly keep their defaults here, no limit and false; a request that needs
// either goes through Send.
HttpHandle Http::Post(std::string url, std::string body, Headers headers,
                      HttpOperation::Completion completion) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return start(std::move(request), false, std::move(completion));
}

HttpHandle Http::Get(std::string url, HttpOperation::Completion completion) {
    HttpRequest request;
    request.url = std::move(url);
    return start(std::move(request), false, std::move(completion));
}

HttpHandle Http::GetImage(std::string url, HttpOperation::Completion completion) {
    HttpRequest request;
    request.url = std::move(url);
    return GetImage(std::move(request), std::move(completion));
}

HttpHandle Http::GetImage(HttpRequest request, HttpOperation::Completion completion) {
    // Overrides whatever method the caller set; a body left in the request is then not sent.
    request.method = HttpMethod::Get;
    return start(std::move(request), true, std::move(completion));
}

int Http::InFlight() {
    return HttpWorker::Instance().inFlight();
}

}  // namespace engine::net
