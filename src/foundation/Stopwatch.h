#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Measures elapsed time on a monotonic clock, in ticks of 100 ns. Starts stopped at zero.
class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;
    // Where the stopwatch reads the time; tests hand in one they move by hand.
    using TimeSource = std::function<Clock::time_point()>;

    explicit Stopwatch(TimeSource now = {});

    static Stopwatch StartNew(TimeSource now = {});

    void Start();
    void Stop();
    // Stops and sets the elapsed time to zero.
    void Reset();
    // Sets the elapsed time to zero and starts.
    void Restart();
    bool IsRunning() const { return running_; }
    // Whole 100 ns ticks measured so far, including the running stretch.
    int64_t ElapsedTicks() const;
    double ElapsedMilliseconds() const { return static_cast<double>(ElapsedTicks()) / 10000.0; }

private:
    Clock::time_point now() const { return now_ ? now_() : Clock::now(); }

    TimeSource now_;
    Clock::duration elapsed_{};  // of the stretches already stopped
    Clock::time_point startedAt_{};
    bool running_ = false;
};
