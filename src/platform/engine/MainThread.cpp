/*
 * Keeps posted actions in a list guarded by a mutex until the main thread runs them. Post appends
 * from whichever thread calls it; drain takes the whole list in one swap and runs it without the
 * lock.
 */
#include "platform/engine/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThreadId = std::this_thread::get_id();

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;

    // Other threads post at any time: emptied under the lock, the actions dropped outside it.
    void OnContextReset() {
        // Declared before the lock and so destroyed after its release: destructors of captured
        // objects may then call Post without deadlock.
        std::vector<std::function<void()>> dropped;
        std::lock_guard lock(mutex);
        dropped.swap(actions);
    }
};

Queue& queue() {
    return EngineContext::Store<Queue>();
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
    // An empty function would only throw std::bad_function_call once drained.
    if (!action) return;
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

// Actions of a batch that drain has already taken are not counted, even if they have yet to run.
size_t MainThread::PendingCount() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        auto& q = queue();
        std::lock_guard lock(q.mutex);
        // With A and B queued and A posting C, the batch holds A and B, and C stays for the next
        // drain.
        batch.swap(q.actions);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Engine] Exception in a main-thread action: ") + e.what());
        } catch (...) {
            Log::Error("[Engine] Exception in a main-thread action: unknown exception");
        }
    }
}

void MainThread::clear() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

}  // namespace engine
