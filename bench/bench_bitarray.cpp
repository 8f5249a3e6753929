// Bit planes of the largest screens (4096 x 1024): filling a packed plane from pixels and
// reading it back as card words, against one plain pass over the same pixels.
#include "buffers/uBitArray.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 4096, kHeight = 1024, kPixels = kWidth * kHeight;

const std::vector<uint8_t> &Pixels()
{
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(kPixels);
        uint32_t state = 12345;
        for (auto &v : p) {
            state = state * 1103515245u + 12345u;
            v = uint8_t(state >> 24);
        }
        return p;
    }();
    return pixels;
}

// Reference: one pass that turns every pixel into an on/off byte.
void Reference_PlainPass(benchmark::State &state)
{
    const auto &pixels = Pixels();
    std::vector<uint8_t> plane(kPixels);
    for (auto _ : state) {
        for (int i = 0; i < kPixels; ++i)
            plane[i] = pixels[i] >= 128;
        benchmark::DoNotOptimize(plane.data());
        benchmark::ClobberMemory();
    }
}

void BitArray_SetBitThenWords(benchmark::State &state)
{
    const auto &pixels = Pixels();
    TBitArray plane(kPixels);
    std::vector<uint16_t> words(kPixels / 16);
    for (auto _ : state) {
        for (int i = 0; i < kPixels; ++i)
            plane.SetBit(i, pixels[i] >= 128);
        for (int w = 0; w < kPixels / 16; ++w)
            words[w] = plane.GetWord16(w * 16);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
}

void BitArray_AddWord16(benchmark::State &state)
{
    const auto &pixels = Pixels();
    for (auto _ : state) {
        TBitArray plane;
        plane.Reserve(kPixels);
        for (int i = 0; i < kPixels; i += 16) {
            uint16_t word = 0;
            for (int b = 0; b < 16; ++b)
                word = uint16_t((word << 1) | (pixels[i + b] >= 128));
            plane.AddWord16(word);
        }
        benchmark::DoNotOptimize(plane.Words().data());
    }
}

BENCHMARK(Reference_PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BitArray_SetBitThenWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BitArray_AddWord16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
