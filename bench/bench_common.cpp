// Bit packing and gamma mapping of whole pictures, each also as a ratio to one plain read
// pass over the same pixels measured in the same run (counter "vs_read_pass"), and the
// byte buffer's word puts against plain array stores (counter "vs_plain_array").
#include "BenchReadPass.h"
#include "BenchTiming.h"
#include "buffers/uBitArray.h"
#include "buffers/uBufferFactory.h"
#include "services/uQuendraHelper.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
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

// One read of every pixel, vectorised (bench/support): the plain reference the other
// passes are measured against.
std::uint64_t ReadPass(const QImage &image) { return ReadPixels(image); }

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

void ReportVsReadPass(benchmark::State &state, const QImage &image, const std::function<void()> &pass)
{
    const int runs = image.width() * image.height() > 1'000'000 ? 5 : 50;
    const double reference =
        BestSeconds([&] { benchmark::DoNotOptimize(ReadPass(image)); }, runs);
    ReportRatio(state, "vs_read_pass", BestSeconds(pass, runs) / reference);
    state.counters["pixels"] = double(image.width()) * image.height();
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
    ReportVsReadPass(state, image, pass);
}

// Every channel of every pixel mapped to a grey level by level(channel, curve).
template<typename Level>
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
    ReportVsReadPass(state, image, pass);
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
// the card-file writers do, against the same bytes stored into a plain array.
void BM_BufferPutShort(benchmark::State &state)
{
    const int words = 4096 * 1024 / 16;
    const auto fill = [&] {
        auto buffer = BufferFactory::Allocate(qint64(words) * 2);
        buffer->SetBigEndian(false);
        for (int w = 0; w < words; ++w)
            buffer->PutShort(std::uint32_t(w));
        benchmark::DoNotOptimize(buffer->GetArray().data());
    };
    const auto plain = [&] {
        std::vector<std::uint8_t> bytes(std::size_t(words) * 2);
        for (int w = 0; w < words; ++w) {
            bytes[2 * std::size_t(w)] = std::uint8_t(w);
            bytes[2 * std::size_t(w) + 1] = std::uint8_t(w >> 8);
        }
        benchmark::DoNotOptimize(bytes.data());
    };
    for (auto _ : state)
        fill();
    ReportRatio(state, "vs_plain_array", BestSeconds(fill, 20) / BestSeconds(plain, 20));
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
