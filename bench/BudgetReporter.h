#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace bench {

// Prints as the console reporter does and keeps the median (or, without repetitions, the only run).
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    double medianMicroseconds = -1;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && medianMicroseconds < 0)) {
                medianMicroseconds = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the registered benchmarks (their times in microseconds) with the engine's log silenced and
// gives their median, -1 when the filter left none. Returns non-zero for arguments it does not know.
inline int RunForMedian(int argc, char** argv, double& medianMicroseconds) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&, const engine::Object*) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    medianMicroseconds = reporter.medianMicroseconds;
    return 0;
}

// The main of a benchmark program with a budget: runs the registered benchmarks, prints the median
// against the budget, and returns non-zero when the median misses it.
inline int RunWithBudget(int argc, char** argv, const char* name, double budgetMicroseconds,
                         const char* unit = "per frame") {
    double median = -1;
    if (const int status = RunForMedian(argc, argv, median)) return status;
    if (median < 0) return 0;  // filtered out
    const bool ok = median <= budgetMicroseconds;
    std::printf("%s: median %.1f us %s, budget %.0f us: %s\n", name, median, unit, budgetMicroseconds,
                ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 1;
}

}  // namespace bench
