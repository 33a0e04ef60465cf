#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdk {

// The worker threads on which the embedded services do their background work (database reads,
// background tasks). A few threads take jobs in posting order; several jobs may run at once. Created on
// first use; at the end of the program the jobs already posted still run, then the threads stop.
class BackgroundWorkers {
public:
    static constexpr int kThreads = 2;

    // Runs `job` on a worker thread, never inside the call. An exception escaping the job is logged.
    // Thread-safe.
    static void Post(std::function<void()> job);
    // Whether the caller is one of the worker threads. Thread-safe.
    static bool IsWorkerThread();

    ~BackgroundWorkers();

private:
    BackgroundWorkers();
    static BackgroundWorkers& instance();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;  // guarded by mutex_
    bool stopping_ = false;                   // guarded by mutex_
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdk
