/*
 * Adds finished stretches up in elapsed_ and measures a running one from startedAt_, so Start
 * after Stop continues the count.
 */
#include "foundation/Stopwatch.h"

#include <utility>

Stopwatch::Stopwatch(TimeSource now) : now_(std::move(now)) {}

Stopwatch Stopwatch::StartNew(TimeSource now) {
    Stopwatch watch(std::move(now));
    watch.Start();
    return watch;
}

void Stopwatch::Start() {
    // A repeated Start keeps the earlier startedAt_, so the time already running still counts.
    if (running_) return;
    startedAt_ = now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    elapsed_ += now() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    elapsed_ = {};
    running_ = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

int64_t Stopwatch::ElapsedTicks() const {
    const Clock::duration total = running_ ? elapsed_ + (now() - startedAt_) : elapsed_;
    // The cast drops the fraction: 250 ns gives 2 ticks.
    return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(total).count();
}
