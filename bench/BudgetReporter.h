#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace bench {

// Prints as the console reporter does and keeps the median (or, without repetitions, the only run).
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    double medianMicroseconds = -1;
    // The same for every benchmark by its function's name (no arguments, options or aggregate).
    std::map<std::string, double> medians;
    // The median CPU time of the measuring thread, likewise.
    std::map<std::string, double> cpuMedians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.function_name;
            if (median || (run.run_type == Run::RT_Iteration && medianMicroseconds < 0)) {
                medianMicroseconds = run.GetAdjustedRealTime();
            }
            if (median || (run.run_type == Run::RT_Iteration && !medians.count(name))) {
                medians[name] = run.GetAdjustedRealTime();
                cpuMedians[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// One benchmark's budget: its registered name, the budget in the benchmark's time unit and the unit's
// name for the report line. A floor is another benchmark of the same program, measured in the same run,
// that does only what the machine must do for the same result; its median is reported beside, and with
// `floorRatio` above 0 the budget is that many times the floor's median instead (the floor missing from
// the run, nothing is checked). With `cpu`, the benchmark's CPU time is checked and its floor's CPU
// time put beside: on a shared machine a program waits for a processor now and then, which its real
// time counts and its CPU time does not.
struct Budget {
    const char* benchmark;
    double budget;
    const char* unit;
    const char* floor = nullptr;
    double floorRatio = 0;
    bool cpu = false;
};

// Runs the registered benchmarks with the engine's log silenced, reporting to `reporter`. Returns
// non-zero for arguments it does not know.
inline int RunReporting(int argc, char** argv, BudgetReporter& reporter) {
    engine::Log::Silence();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Runs the registered benchmarks (their times in microseconds) with the engine's log silenced and
// gives their median, -1 when the filter left none. Returns non-zero for arguments it does not know.
inline int RunForMedian(int argc, char** argv, double& medianMicroseconds) {
    BudgetReporter reporter;
    if (const int status = RunReporting(argc, argv, reporter)) return status;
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

// The main of a benchmark program with several budgets: runs the registered benchmarks with the log
// silenced, prints each median beside its budget, and returns non-zero when any median misses its one.
// Benchmarks that the filter left out are not reported.
//
// Unless told otherwise, the repetitions of the benchmarks are run in a random order, so that a busy
// spell of the machine falls on a benchmark and its floors alike.
inline int RunWithBudgets(int argc, char** argv, const std::vector<Budget>& budgets) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).starts_with("--benchmark_enable_random_interleaving");
    if (!given) args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    BudgetReporter reporter;
    if (const int status = RunReporting(static_cast<int>(args.size()) - 1, args.data(), reporter))
        return status;
    int status = 0;
    for (const Budget& b : budgets) {
        const auto& medians = b.cpu ? reporter.cpuMedians : reporter.medians;
        const auto found = medians.find(b.benchmark);
        if (found == medians.end()) continue;
        const double median = found->second;
        double budget = b.budget;
        std::string floor;
        if (b.floor) {
            const auto floorFound = medians.find(b.floor);
            if (floorFound == medians.end() && b.floorRatio > 0) continue;
            if (floorFound != medians.end()) {
                char text[160];
                std::snprintf(text, sizeof text, ", floor %s %s%.3g %s (%.2fx)", b.floor, b.cpu ? "CPU " : "",
                              floorFound->second, b.unit,
                              floorFound->second > 0 ? median / floorFound->second : 0.0);
                floor = text;
                if (b.floorRatio > 0) budget = b.floorRatio * floorFound->second;
            }
        }
        const bool ok = median <= budget;
        std::printf("%s: median %s%.3g %s%s, budget %.3g %s: %s\n", b.benchmark, b.cpu ? "CPU " : "", median,
                    b.unit, floor.c_str(), budget, b.unit, ok ? "within budget" : "OVER BUDGET");
        if (!ok) status = 1;
    }
    return status;
}

}  // namespace bench
