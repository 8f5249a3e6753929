#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// The fastest of a few timed runs of a pass, in seconds: what a ratio between two passes
// measured in one run is taken from, so a loaded machine slows both alike.
double BestSeconds(const std::function<void()> &pass, int runs);

// A same-run ratio as the counter `name` (time of the project's pass over the reference's,
// so 1 is as fast as the reference), with its goal beside it as `name`_goal when it has one.
void ReportRatio(benchmark::State &state, const char *name, double ratio, double goal = 0);
