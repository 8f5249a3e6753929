// Small building blocks against plain loops making the same output from the same input,
// measured in the same run and checked equal: a packed plane's bytes against a byte swap
// of its words ("vs_byte_swap"), gamma mapping of whole pictures against the same levels
// from a ready table, by 64-lane byte permutes where the processor has them, else one lookup
// per channel ("vs_plain_table"; "by_permutes" 1 when permutes), and the byte buffer's word puts against
// plain array stores ("vs_plain_array"). The read pass over the pixels is there to show
// what reading a picture costs.
#include "BenchPlainPasses.h"
#include "BenchReadPass.h"
#include "BenchTiming.h"
#include "buffers/uBitArray.h"
#include "buffers/uBufferFactory.h"
#include "services/uQuendraHelper.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
#include <cstring>
#include <memory>
#include <functional>
#include <random>
#include <vector>

namespace {

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    std::mt19937 random(42);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (random() & 0x00FFFFFFu);
    }
    return image;
}

// One read of every pixel, vectorised (bench/support).
std::uint64_t ReadPass(const QImage &image) { return ReadPixels(image); }

int Runs(const QImage &image) { return image.width() * image.height() > 1'000'000 ? 5 : 50; }

// The red plane of the picture, one bit per LED, as the matrix builders hand it over.
TBitArray RedPlane(const QImage &image)
{
    TBitArray bits(image.width() * image.height());
    int index = 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            bits.SetBit(index++, qRed(line[x]) > 127);
    }
    return bits;
}

void BM_ReadPass(benchmark::State &state)
{
    const QImage image = Picture(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPass(image));
}

void BM_BitsToBytes(benchmark::State &state)
{
    const QImage image = Picture(int(state.range(0)), int(state.range(1)));
    const TBitArray bits = RedPlane(image);
    QByteArray bytes;
    const auto pass = [&] {
        QuendraHelper::BitsToBytes(bits, bytes);
        benchmark::DoNotOptimize(bytes.data());
    };
    for (auto _ : state)
        pass();
    // The same bytes: every packed word stored high byte first into a ready buffer.
    std::vector<std::uint8_t> plain(std::size_t(bytes.size()));
    const auto reference = [&] {
        WordsHighByteFirst(bits.Words().data(), plain.size() / 8, plain.data());
        benchmark::DoNotOptimize(plain.data());
    };
    reference();
    if (std::memcmp(plain.data(), bytes.constData(), plain.size()) != 0)
        state.SkipWithError("the bytes differ from the reference's");
    ReportRatio(state, "vs_byte_swap", BestRatioEquallyWarm(pass, reference, Runs(image)));
}

// Every channel of every pixel mapped to a grey level by level(channel, curve).
template <typename Level>
void GammaMapping(benchmark::State &state, Level level)
{
    const QImage image = Picture(int(state.range(0)), int(state.range(1)));
    std::vector<std::uint8_t> levels(std::size_t(image.width()) * image.height() * 3);
    const auto pass = [&] {
        const QuendraHelper::GammaTable &curve = QuendraHelper::GetGammaTable(31, 2.2f);
        const int width = image.width();
        std::size_t at = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = line[x];
                levels[at++] = std::uint8_t(level(qRed(pixel), curve));
                levels[at++] = std::uint8_t(level(qGreen(pixel), curve));
                levels[at++] = std::uint8_t(level(qBlue(pixel), curve));
            }
        }
        benchmark::DoNotOptimize(levels.data());
    };
    for (auto _ : state)
        pass();
    // The same levels through a 256-byte copy of the curve made once.
    std::uint8_t table[256];
    const QuendraHelper::GammaTable &curve = QuendraHelper::GetGammaTable(31, 2.2f);
    for (int v = 0; v < 256; ++v)
        table[v] = std::uint8_t(curve[std::size_t(v)]);
    std::vector<std::uint8_t> plain(levels.size());
    const auto reference = [&] {
        MapChannels(image, table, plain.data());
        benchmark::DoNotOptimize(plain.data());
    };
    reference();
    if (plain != levels)
        state.SkipWithError("the levels differ from the reference's");
    state.counters["by_permutes"] = MapChannelsByPermutes() ? 1 : 0;
    ReportRatio(state, "vs_plain_table", BestRatioEquallyWarm(pass, reference, Runs(image)));
}

// As the matrix builders ask it: one GetGammaValue per channel.
void BM_GammaMapping(benchmark::State &state)
{
    GammaMapping(state, [](int channel, const QuendraHelper::GammaTable &) {
        return QuendraHelper::GetGammaValue(channel, 31, 2.2f);
    });
}

// Through the curve table fetched once per picture.
void BM_GammaMappingByTable(benchmark::State &state)
{
    GammaMapping(state, [](int channel, const QuendraHelper::GammaTable &curve) {
        return curve[std::size_t(channel)];
    });
}

// The words of one 4096 x 1024 bit plane put one by one into a little-endian buffer, as
// the card-file writers do.
constexpr int PlaneWords = 4096 * 1024 / 16;

std::unique_ptr<IBuffer> PutWords()
{
    auto buffer = BufferFactory::Allocate(qint64(PlaneWords) * 2);
    buffer->SetBigEndian(false);
    for (int w = 0; w < PlaneWords; ++w)
        buffer->PutShort(std::uint32_t(w));
    return buffer;
}

void BM_BufferPutShort(benchmark::State &state)
{
    const auto fill = [] { benchmark::DoNotOptimize(PutWords()->GetArray().data()); };
    // The same bytes stored into a fresh array, not zeroed first: every byte is stored.
    const std::size_t size = std::size_t(PlaneWords) * 2;
    std::unique_ptr<std::uint8_t[]> bytes;
    const auto plain = [&] {
        bytes.reset(new std::uint8_t[size]);
        CountingWordsLittleEndian(std::size_t(PlaneWords), bytes.get());
        benchmark::DoNotOptimize(bytes.get());
    };
    for (auto _ : state)
        fill();
    plain();
    if (std::memcmp(PutWords()->GetArray().data(), bytes.get(), size) != 0)
        state.SkipWithError("the bytes differ from the reference's");
    ReportRatio(state, "vs_plain_array", BestRatioEquallyWarm(fill, plain, 20));
}

} // namespace

BENCHMARK(BM_BufferPutShort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPass)->Args({1024, 128})->Args({4096, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitsToBytes)->Args({1024, 128})->Args({4096, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GammaMapping)->Args({1024, 128})->Args({4096, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GammaMappingByTable)
    ->Args({1024, 128})
    ->Args({4096, 1024})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
