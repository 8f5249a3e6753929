#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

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
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        const double start = now();
        pass();
        best = std::min(best, now() - start);
    }
    return best;
}

double BestRatioTakingTurns(const std::function<void()> &pass, const std::function<void()> &reference, int turns)
{
    double bestPass = 1e30;
    double bestReference = 1e30;
    for (int turn = 0; turn < turns; ++turn) {
        bestPass = std::min(bestPass, BestSeconds(pass, 1));
        bestReference = std::min(bestReference, BestSeconds(reference, 1));
    }
    return bestPass / bestReference;
}

double BestRatioEquallyWarm(const std::function<void()> &pass, const std::function<void()> &reference, int turns)
{
    double bestPass = 1e30;
    double bestReference = 1e30;
    for (int turn = 0; turn < turns; ++turn) {
        pass();
        bestPass = std::min(bestPass, BestCpuSeconds(pass, 1));
        reference();
        bestReference = std::min(bestReference, BestCpuSeconds(reference, 1));
    }
    return bestPass / bestReference;
}

void ReportRatio(benchmark::State &state, const char *name, double ratio, double goal)
{
    state.counters[name] = ratio;
    if (goal > 0)
        state.counters[std::string(name) + "_goal"] = goal;
}
