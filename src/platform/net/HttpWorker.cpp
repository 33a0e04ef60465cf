/*
 * Runs HTTP transfers on one thread around a libcurl multi handle. Start queues a Transfer under
 * mutex_; the loop in run takes the queue, begin checks each request and adds it to the multi
 * handle, and end or cancelRequested takes it out again. Both lead to finish, which publishes the
 * answer and posts the completion to the main thread. active_ and the easy handles belong to the
 * worker thread, while the queue and the stop flag are shared under the lock.
 */
#include "platform/net/HttpWorker.h"

#include <SDL_thread.h>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/net/AddressPolicy.h"
#include "platform/net/PixelBuffer.h"

namespace engine::net {

// Owns what libcurl points into during a transfer: the error buffer, the header list, the body
// and, through operation, the request. It is kept behind a unique_ptr so that its address stays
// the same when it moves from the queue to active_.
struct HttpWorker::Transfer {
    HttpHandle operation;
    bool decodeImage = false;
    HttpOperation::Completion completion;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Either pointer is still null when begin refused the request early. This body runs before the
    // members are destroyed, so errorText still exists while the easy handle is cleaned up.
    ~Transfer() {
        if (headers != nullptr) curl_slist_free_all(headers);
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
};

namespace {

// libcurl calls this for each piece of the body and takes any return value other than the piece's
// size as an error. The piece has no terminating zero, hence the append with a length.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpWorker::Transfer*>(user);
    const size_t n = size * count;
    // The limit is 64 x 1,048,576 = 67,108,864 bytes. A body of exactly that size is kept; one
    // byte more breaks the transfer off.
    if (transfer->body.size() + n > HttpWorker::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // libcurl then stops with a write error
    }
    transfer->body.append(data, n);
    return n;
}

bool isFileUrl(const std::string& url) {
    return AddressPolicy::Split(url).scheme == "file";
}

}  // namespace

HttpWorker& HttpWorker::Instance() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // The thread starts last because run uses multi_ at once.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends a poll in progress, or the next one, so that stopping need not wait out its 200 ms.
    curl_multi_wakeup(multi_);
    // The worker must have left run before the multi handle is destroyed.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpWorker::Start(const HttpHandle& operation, bool decodeImage, HttpOperation::Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->operation = operation;
    transfer->decodeImage = decodeImage;
    transfer->completion = std::move(completion);
    // Counted before the transfer is queued; otherwise the worker could finish it first and take
    // the count below zero.
    inFlight_.fetch_add(1);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // This is a multi call that libcurl allows from another thread while the worker is polling.
    curl_multi_wakeup(multi_);
}

void HttpWorker::run() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Takes the whole queue in one step, so that begin, which may decline a request and
            // post its completion, runs without the lock and does not hold up Start.
            arrived.swap(incoming_);
        }
        for (auto& transfer : arrived) begin(std::move(transfer));
        cancelRequested();

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            // The message becomes invalid once end removes the handle, so its two values are
            // passed on as copies.
            if (message->msg == CURLMSG_DONE) end(message->easy_handle, message->data.result);
        }
        // Cancels and new requests wake the poll; the limit only bounds how late a cancel of a
        // transfer that makes no progress is seen if a wake-up were lost.
        curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
    }
    // Handles have to leave the multi handle before they are cleaned up, which clearing active_
    // does through ~Transfer. No answers are published and no completions are posted here.
    for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    // Picture decoding leaves SDL's per-thread error text on this thread, which is not one of SDL's own.
    SDL_TLSCleanup();
}

// Checks that need no connection come first. Each of them finishes the operation directly, so a
// refused request reaches its caller the same way as one that failed on the network.
void HttpWorker::begin(std::unique_ptr<Transfer> transfer) {
    const HttpRequest& request = transfer->operation->request();
    if (transfer->operation->cancelRequested()) {
        finish(*transfer, HttpResult::NetworkError, 0, "Request cancelled", false);
        return;
    }
    if (request.secureOnly && !AddressPolicy::IsSecureOrLoopback(request.url)) {
        finish(*transfer, HttpResult::NetworkError, 0,
               "Refused: only https (or loopback) addresses are allowed", false);
        return;
    }
    const bool file = isFileUrl(request.url);
    if (file && request.method != HttpMethod::Get) {
        finish(*transfer, HttpResult::NetworkError, 0, "Refused: a file address can only be read", false);
        return;
    }

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // A secureOnly request cannot open a file address even here, after the policy check above.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, request.secureOnly ? "http,https" : "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request.secureOnly ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which are not suited to a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Without it, ending a transfer whose host name is still being looked up (a time-out, a cancel, the
    // program ending) waits for the system's lookup to give up, and every other transfer waits too.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tiluna");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request.timeoutSeconds > 0) {
        // libcurl counts in milliseconds: 2.5 seconds become 2500.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    }
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps only this pointer; the body stays alive in the operation that the transfer
        // holds. The explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // No "Expect: 100-continue" round trip for large bodies.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    }
    for (const auto& [name, value] : request.headers) {
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // The list is not copied either, so it is freed with the transfer and not here.
    if (transfer->headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    curl_multi_add_handle(multi_, easy);
    // From here active_ owns the transfer. The raw pointers given to libcurl stay valid because
    // only the unique_ptr moves.
    active_.emplace(easy, std::move(transfer));
}

void HttpWorker::end(CURL* easy, CURLcode code) {
    auto found = active_.find(easy);
    if (found == active_.end()) return;
    // Taken out of the map before the entry is erased, so the transfer and its easy handle live
    // until this function returns.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active_.erase(found);
    curl_multi_remove_handle(multi_, easy);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const bool file = isFileUrl(transfer->operation->url());
    if (code == CURLE_OK) {
        // A file has no HTTP status, so a complete read counts as 200.
        if (file) status = 200;
        // A 404 that arrived whole is still CURLE_OK for libcurl; it becomes HttpError "HTTP 404"
        // with its body kept, while a 304 counts as Success.
        if (status >= 400) {
            finish(*transfer, HttpResult::HttpError, status, "HTTP " + std::to_string(status), false);
        } else {
            finish(*transfer, HttpResult::Success, status, {}, false);
        }
        return;
    }
    // A missing or unreadable file is reported like a missing page, so callers can treat local and
    // remote content alike.
    if (file && (code == CURLE_FILE_COULDNT_READ_FILE || code == CURLE_REMOTE_FILE_NOT_FOUND)) {
        finish(*transfer, HttpResult::HttpError, 404, "HTTP 404", false);
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        finish(*transfer, HttpResult::NetworkError, status, "Request timed out", true);
        return;
    }
    std::string error = transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(code);
    // libcurl would only report a write error here, since collect stopped it; the flag tells the
    // real cause.
    if (transfer->tooLarge) error = "Answer too large";
    finish(*transfer, HttpResult::NetworkError, status, std::move(error), false);
}

void HttpWorker::cancelRequested() {
    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->second->operation->cancelRequested()) {
            ++it;
            continue;
        }
        // Moved out before the erase because finish still needs it; erase returns the next entry,
        // so the walk goes on.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        curl_multi_remove_handle(multi_, it->first);
        it = active_.erase(it);
        finish(*transfer, HttpResult::NetworkError, 0, "Request cancelled", false);
    }
}

// The common end of every request that gets an answer or a refusal. Decoding happens here, on the
// worker thread, so a large picture delays the other transfers but not the main thread.
void HttpWorker::finish(Transfer& transfer, HttpResult result, long code, std::string error, bool timedOut) {
    std::shared_ptr<const PixelBuffer> image;
    if (result == HttpResult::Success && transfer.decodeImage) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(transfer.body.data());
        if (auto decoded = PixelBuffer::Decode({bytes, transfer.body.size()})) {
            image = std::make_shared<const PixelBuffer>(std::move(*decoded));
        } else {
            result = HttpResult::DecodeError;
            error = "The answer is not a picture";
        }
    }
    // A copy of the handle for the posted function, which may run after the transfer is gone and
    // the caller has dropped its own.
    HttpHandle operation = transfer.operation;
    operation->finish(result, code, std::move(error), std::move(transfer.body), timedOut, std::move(image));
    // Lowered after the answer is published, so a request no longer counted is already done.
    inFlight_.fetch_sub(1);
    // The cancel flag is read again when the posted function runs, so a Cancel made after the
    // answer came still holds the completion back.
    if (transfer.completion) {
        MainThread::Post([operation, completion = std::move(transfer.completion)] {
            if (!operation->cancelRequested()) completion(*operation);
        });
    }
}

}  // namespace engine::net
