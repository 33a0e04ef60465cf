#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::sdk {

// Actions the embedded services run on the main thread after a delay: their answers "from the
// network", ad load times, banner refreshes. Driven by a frame-loop hook; the delay is real (unscaled)
// time, and an action never runs in the frame it was scheduled in. A reset of the frame loop (a fresh
// start in tests) forgets every waiting action. Main thread only.
class DelayedCalls {
public:
    using Id = uint64_t;

    // Runs `action` on the first later frame at least `seconds` after now. Returns an id for Cancel.
    static Id After(double seconds, std::function<void()> action);
    // An unknown or finished id is ignored.
    static void Cancel(Id id);
    static void Clear();
    static size_t PendingCount();
};

}  // namespace engine::sdk
