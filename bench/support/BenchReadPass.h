#pragma once

#include <QImage>

#include <cstdint>

// The reference of the packing benchmarks: every pixel read once, as fast as memory can be
// read. Built with -O3 on its own so the compiler turns the sum into vector adds.
std::uint32_t ReadPixels(const QImage &image);
