#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// The fastest of a few timed runs of a pass, in seconds: what a ratio between two passes
// measured in one run is taken from, so a loaded machine slows both alike.
double BestSeconds(const std::function<void()> &pass, int runs);

// The same in CPU time of every thread of the process: for a pass that spreads its work
// over the thread pool, so that it is weighed against a one-thread reference by the work
// it does, not by the cores it borrows.
double BestCpuSeconds(const std::function<void()> &pass, int runs);

// The fastest run of a pass and the fastest of its reference, in seconds, the two taking
// turns `turns` times, so that a change of the machine's load between them slows both alike.
struct TBestTimes
{
    double Pass = 0;
    double Reference = 0;
};
TBestTimes BestTakingTurns(const std::function<void()> &pass, const std::function<void()> &reference, int turns);

// The fastest run of a pass over the fastest of its reference, taking turns as above.
double BestRatioTakingTurns(const std::function<void()> &pass, const std::function<void()> &reference, int turns);

// The same in CPU time of the process, with every timed batch right after an untimed run of
// the same pass, so that each starts with its own data as warm as the caches keep it,
// whatever the other pushed out (the one timed after the other would otherwise find its
// picture evicted), and a busy machine's preemptions count for neither: for passes on one
// thread. A batch is as many runs back to back as last MinBatchSeconds, so that the clock's
// own cost does not weigh on a pass of microseconds.
constexpr double MinBatchSeconds = 2e-3;
double BestRatioEquallyWarm(const std::function<void()> &pass, const std::function<void()> &reference, int turns);

// A pass that may spread its work over the thread pool against a reference on one thread:
// the counter `name` weighs CPU time of every thread (BestRatioEquallyWarm), so the pass is
// weighed by the work it does, not by the cores it borrows; `name`_wall gives wall time
// beside it (BestRatioTakingTurns).
void ReportCpuAndWallRatios(benchmark::State &state, const char *name, const std::function<void()> &pass,
                            const std::function<void()> &reference, int turns);

// A same-run ratio as the counter `name` (time of the project's pass over the reference's,
// so 1 is as fast as the reference), with its goal beside it as `name`_goal when it has one.
void ReportRatio(benchmark::State &state, const char *name, double ratio, double goal = 0);
