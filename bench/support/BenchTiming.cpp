#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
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

void ReportRatio(benchmark::State &state, const char *name, double ratio, double goal)
{
    state.counters[name] = ratio;
    if (goal > 0)
        state.counters[std::string(name) + "_goal"] = goal;
}
