#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

// Whether the project's file and the plain pass's are the same bytes; if not, the benchmark
// stops with an error naming the first byte that differs and both sizes, and is not timed.
bool SameFile(benchmark::State &state, const QByteArray &made, const QByteArray &plain);
