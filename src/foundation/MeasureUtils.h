#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/Stopwatch.h"

// Stopwatch operations that log how long a piece of work took, as
// label + ": " + milliseconds + " ms (~" + frames + " frames)", both rounded to two decimals
// (frames of 16.6667 ms).
class MeasureUtils {
public:
    static Stopwatch StartWatch(Stopwatch::TimeSource now = {});
    // Stops the stopwatch and logs its time.
    static void StopWatchAndPrint(Stopwatch& stopwatch, std::string_view label, int32_t deep = 0);
    // Logs the same line, then starts the stopwatch again from zero.
    static void StopAndRestart(Stopwatch& stopwatch, std::string_view label, int32_t deep = 0);
    // Times one run of the action.
    static void MeasureCodeExecutionTime(std::string_view label, const std::function<void()>& action);
};
