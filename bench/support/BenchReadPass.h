#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>

// The reference of the packing benchmarks: every pixel read once, as fast as memory can be
// read (several vector accumulators, in the widest vectors the processor has: AVX-512, AVX2
// or SSE2; a picture larger than the core's cache in AVX2, which streams it faster). Built
// with -O3 on its own whatever the build type.
std::uint32_t ReadPixels(const QImage &image);

// The same read in vectors no wider than AVX2 or SSE2: what a processor without AVX-512 reads
// with, for the rows that stand for one.
enum class TReadWidth {
    Sse2,
    Avx2,
    Widest
};
std::uint32_t ReadPixels(const QImage &image, TReadWidth widest);

// The reference of the bit-array benchmark: count / 16 words from bytes, bit 15 of word w
// set when byte 16w is 128 or more, and so on down to byte 16w + 15 in bit 0. In the widest
// vectors the processor has.
void ThresholdWords(const std::uint8_t *values, std::size_t count, std::uint16_t *words);
