/*
 * Times work with a stopwatch and logs the elapsed milliseconds next to their equivalent in
 * frames. The print step stops the watch, so measuring further needs a restart, which
 * StopAndRestart adds.
 */
#include "foundation/MeasureUtils.h"

#include "foundation/CalculatingUtils.h"
#include "foundation/ColorUtils.h"
#include "foundation/Format.h"
#include "foundation/LogUtils.h"

Stopwatch MeasureUtils::StartWatch(Stopwatch::TimeSource now) {
    return Stopwatch::StartNew(std::move(now));
}

void MeasureUtils::StopWatchAndPrint(Stopwatch& stopwatch, std::string_view label, int32_t deep) {
    stopwatch.Stop();
    // 10000 ticks make one millisecond: 250000 ticks give 25 ms, and 25 / 16.6667 is about 1.5
    // frames.
    const float milliseconds = static_cast<float>(stopwatch.ElapsedTicks()) / 10000.0f;
    const float frames = CalculatingUtils::Round(milliseconds / 16.6667f, 2);
    const std::string line =
        Format::Apply("{0}: {1} ms (~{2} frames)", label, CalculatingUtils::Round(milliseconds, 2), frames);
    LogUtils::Log(LogUtils::LogColor(line, ColorUtils::cloud()) +
                  LogUtils::GenerateFormatedStackTrace(deep + 1, true));
}

void MeasureUtils::StopAndRestart(Stopwatch& stopwatch, std::string_view label, int32_t deep) {
    StopWatchAndPrint(stopwatch, label, deep + 1);
    stopwatch.Restart();
}

void MeasureUtils::MeasureCodeExecutionTime(std::string_view label, const std::function<void()>& action) {
    Stopwatch stopwatch = StartWatch();
    // An action that throws leaves here at once, so no time is logged.
    action();
    StopWatchAndPrint(stopwatch, label, 0);
}
