// Bit planes of the largest screens (4096 x 1024): filling a packed plane from pixels and
// reading it back as card words, against a vectorised pass that makes the same words from
// the same pixels (counter "vs_vector_pass", measured in the same run).
#include "BenchReadPass.h"
#include "BenchTiming.h"
#include "buffers/uBitArray.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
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

// The reference: every pixel's on/off bit straight into the card words (bench/support),
// written over a ready array, as the passes below write over theirs from the second run.
const std::vector<uint16_t> &VectorWords()
{
    static std::vector<uint16_t> words(kPixels / 16);
    ThresholdWords(Pixels().data(), kPixels, words.data());
    return words;
}

// The pass run as the benchmark, its words checked against the reference's, and its time
// over the reference's: the two taking turns in CPU time, each right after an untimed run of
// its own, so that a busy machine's waits count for neither and each finds the pixels as
// warm as the other left them.
void RunAgainstVectorPass(benchmark::State &state, const std::vector<uint16_t> &words,
                          const std::function<void()> &pass)
{
    for (auto _ : state)
        pass();
    if (words != VectorWords())
        state.SkipWithError("the words differ from the reference's");
    const auto reference = [] { benchmark::DoNotOptimize(VectorWords().data()); };
    ReportRatio(state, "vs_vector_pass", BestRatioEquallyWarm(pass, reference, 5));
}

void Reference_VectorPass(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(VectorWords().data());
}

void BitArray_SetBitThenWords(benchmark::State &state)
{
    const auto &pixels = Pixels();
    std::vector<uint16_t> words;
    const auto pass = [&] {
        TBitArray plane(kPixels);
        words.assign(kPixels / 16, 0);
        for (int i = 0; i < kPixels; ++i)
            plane.SetBit(i, pixels[i] >= 128);
        for (int w = 0; w < kPixels / 16; ++w)
            words[w] = plane.GetWord16(w * 16);
        benchmark::DoNotOptimize(words.data());
    };
    RunAgainstVectorPass(state, words, pass);
}

void BitArray_AddWord16(benchmark::State &state)
{
    const auto &pixels = Pixels();
    std::vector<uint16_t> words;
    const auto pass = [&] {
        TBitArray plane;
        plane.Reserve(kPixels);
        for (int i = 0; i < kPixels; i += 16) {
            uint16_t word = 0;
            for (int b = 0; b < 16; ++b)
                word = uint16_t((word << 1) | (pixels[i + b] >= 128));
            plane.AddWord16(word);
        }
        words.resize(kPixels / 16);
        for (int w = 0; w < kPixels / 16; ++w)
            words[w] = plane.GetWord16(w * 16);
        benchmark::DoNotOptimize(words.data());
    };
    RunAgainstVectorPass(state, words, pass);
}

BENCHMARK(Reference_VectorPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BitArray_SetBitThenWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BitArray_AddWord16)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
