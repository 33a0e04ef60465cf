#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpOperation.h"

namespace engine::net {

// The thread behind Http: one libcurl multi handle that runs every transfer, finishes operations and
// posts their completions to the main thread. Created on first use, stopped when the program ends.
class HttpWorker {
public:
    static HttpWorker& Instance();
    ~HttpWorker();

    // Thread-safe. `decodeImage` asks for the body to be decoded as a picture.
    void Start(const HttpHandle& operation, bool decodeImage, HttpOperation::Completion completion);
    int inFlight() const { return inFlight_.load(); }

    // Answers above this size are broken off (bytes).
    static constexpr size_t kMaxBodyBytes = 64u << 20;

    // One request on the worker thread.
    struct Transfer;

private:
    HttpWorker();
    void run();
    void begin(std::unique_ptr<Transfer> transfer);
    void end(CURL* easy, CURLcode code);
    void finish(Transfer& transfer, HttpResult result, long code, std::string error, bool timedOut);
    void cancelRequested();

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;              // guarded by mutex_
    bool stopping_ = false;                                        // guarded by mutex_
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
    std::atomic<int> inFlight_{0};
    std::thread thread_;
};

}  // namespace engine::net
