/*
 * Times passes by keeping the minimum over repeated runs, so a slowed run is dropped when a faster
 * one exists. Wall time comes from the steady clock, CPU time from a process-wide clock that
 * counts every thread. The ratio functions alternate pass and reference and divide the two
 * minimums, which may come from different turns; the reporting functions store results as counters
 * in the benchmark state.
 */
#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

namespace {

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU seconds of one run of the pass, from a batch of Runs back to back.
double BatchSeconds(const std::function<void()> &pass, int runs)
{
    const double start = CpuNow();
    for (int r = 0; r < runs; ++r)
        pass();
    return (CpuNow() - start) / runs;
}

// How many runs of the pass one timed batch takes so that it lasts MinBatchSeconds: a read
// of the process's CPU clock costs microseconds on a virtual machine, as much as a small
// pass itself.
int RunsPerBatch(const std::function<void()> &pass)
{
    int runs = 1;
    // BatchSeconds gives seconds per run, so multiplying by the count restores the batch's length.
    // A steady 3 us pass lasts about 1.5 ms at 512 runs and stops at 1024, about 3 ms; the cap of
    // 2^20 ends the doubling for a pass that does almost nothing.
    while (runs < (1 << 20) && BatchSeconds(pass, runs) * runs < MinBatchSeconds)
        runs *= 2;
    return runs;
}

} // namespace

double BestSeconds(const std::function<void()> &pass, int runs)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

double BestCpuSeconds(const std::function<void()> &pass, int runs)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        const double start = CpuNow();
        pass();
        best = std::min(best, CpuNow() - start);
    }
    return best;
}

TBestTimes BestTakingTurns(const std::function<void()> &pass, const std::function<void()> &reference, int turns)
{
    TBestTimes best{1e30, 1e30};
    for (int turn = 0; turn < turns; ++turn) {
        best.Pass = std::min(best.Pass, BestSeconds(pass, 1));
        best.Reference = std::min(best.Reference, BestSeconds(reference, 1));
    }
    return best;
}

double BestRatioTakingTurns(const std::function<void()> &pass, const std::function<void()> &reference, int turns)
{
    const TBestTimes best = BestTakingTurns(pass, reference, turns);
    // With no turns both are still 1e30 and the ratio is 1.
    return best.Pass / best.Reference;
}

double BestRatioEquallyWarm(const std::function<void()> &pass, const std::function<void()> &reference, int turns)
{
    // Untimed, because a slow cold start inside the first batch could end the doubling early, with
    // too few runs.
    pass();
    const int passRuns = RunsPerBatch(pass);
    reference();
    const int referenceRuns = RunsPerBatch(reference);
    double bestPass = 1e30;
    double bestReference = 1e30;
    for (int turn = 0; turn < turns; ++turn) {
        pass();
        bestPass = std::min(bestPass, BatchSeconds(pass, passRuns));
        reference();
        bestReference = std::min(bestReference, BatchSeconds(reference, referenceRuns));
    }
    return bestPass / bestReference;
}

void ReportRatio(benchmark::State &state, const char *name, double ratio, double goal)
{
    state.counters[name] = ratio;
    if (goal > 0)
        state.counters[std::string(name) + "_goal"] = goal;
}

void ReportCpuAndWallRatios(benchmark::State &state, const char *name, const std::function<void()> &pass,
                            const std::function<void()> &reference, int turns)
{
    // The two ratios come from separate measurements, so pass and reference run many times over
    // and must be repeatable.
    ReportRatio(state, name, BestRatioEquallyWarm(pass, reference, turns));
    state.counters[std::string(name) + "_wall"] = BestRatioTakingTurns(pass, reference, turns);
}
