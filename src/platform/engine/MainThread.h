#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// The queue through which other threads hand work to the game: actions posted from any thread run on
// the main thread, in posting order, when the frame loop drains the queue (once per frame, see
// FrameLoop). An action posted while the queue is drained runs on the next frame. Actions never run
// inside Post. An exception escaping an action is logged and the next one runs.
class MainThread {
public:
    // Thread-safe.
    static void Post(std::function<void()> action);
    // Whether the caller runs on the thread that started the program. Thread-safe.
    static bool IsMainThread();
    // Actions waiting for the next drain. Thread-safe.
    static size_t PendingCount();

private:
    friend class FrameLoop;
    static void drain();
    static void clear();
};

}  // namespace engine
