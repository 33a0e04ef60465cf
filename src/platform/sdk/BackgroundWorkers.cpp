/*
 * Runs posted jobs on a fixed set of threads fed from one queue. Post() adds a job under the mutex
 * and wakes a worker, whose run() loop takes the oldest job and executes it with the lock
 * released, so jobs may post further jobs.
 */
#include "platform/sdk/BackgroundWorkers.h"

#include <exception>

#include "platform/engine/Log.h"

namespace engine::sdk {

namespace {
thread_local bool onWorker = false;
}

BackgroundWorkers& BackgroundWorkers::instance() {
    static BackgroundWorkers workers;
    return workers;
}

BackgroundWorkers::BackgroundWorkers() {
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { run(); });
}

BackgroundWorkers::~BackgroundWorkers() {
    {
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up and leave join()
        // waiting forever.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void BackgroundWorkers::Post(std::function<void()> job) {
    BackgroundWorkers& workers = instance();
    {
        std::lock_guard lock(workers.mutex_);
        workers.jobs_.push_back(std::move(job));
    }
    workers.wake_.notify_one();
}

bool BackgroundWorkers::IsWorkerThread() {
    return onWorker;
}

void BackgroundWorkers::run() {
    onWorker = true;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the loop: queued jobs are run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // An exception leaving the thread's function would terminate the program.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Workers] A background job failed: ") + e.what());
        } catch (...) {
            Log::Error("[Workers] A background job failed");
        }
    }
}

}  // namespace engine::sdk
