// One preview frame of every entry animation, next to the plainest way to put the same
// picture on screen once (a copy of its pixels), measured in the same run: the ratio, not
// the machine, is what is read. At 4096 x 1024 every animation must leave the interface
// thread at least 70 % of a 20 ms frame ("of_20ms" is the share it takes, goal 0.3). Both
// are CPU time of the drawing thread, so a loaded machine's waits are not counted.
#include "BenchMain.h"
#include "BenchTiming.h"
#include "animation/uEffectRegistry.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// CPU time of this thread.
double ThreadNanos()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

TLedBitmap Picture(int w, int h)
{
    TLedBitmap image(w, h);
    QRandomGenerator random(7);
    const QRgb palette[] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFFFFFF00u};
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = palette[random.bounded(4)];
    }
    return image;
}

// The reference: the best time of copying every pixel once into a ready bitmap, from
// batches of copies back to back that last 2 ms at least: a read of the thread's CPU clock
// costs 1.6 us on the virtual machine the figures come from, as much as the smallest frames.
double CopyNanos(const QImage &picture)
{
    QImage target(picture.size(), picture.format());
    const auto copy = [&] {
        std::memcpy(target.bits(), picture.constBits(), std::size_t(picture.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
    };
    copy();
    int copies = 1;
    const auto batch = [&] {
        const double start = ThreadNanos();
        for (int c = 0; c < copies; ++c)
            copy();
        return ThreadNanos() - start;
    };
    while (copies < (1 << 16) && batch() < 2e6)
        copies *= 2;
    double best = 1e300;
    for (int round = 0; round < 10; ++round)
        best = std::min(best, batch() / copies);
    return std::max(best, 1.0);
}

void CopyPicture(benchmark::State &state)
{
    const TLedBitmap picture = Picture(int(state.range(0)), int(state.range(1)));
    QImage target(picture.size(), picture.format());
    for (auto _ : state) {
        std::memcpy(target.bits(), picture.constBits(), std::size_t(picture.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
    }
}

std::unique_ptr<EntryAnimation::Effect> Start(const char *name, const TLedBitmap &picture)
{
    auto effect = EntryAnimation::TEffectRegistry::Create(QString::fromLatin1(name));
    effect->SetSource({picture});
    // The continuous kinds are fed the same page again, as a one-page region does.
    effect->SetNextImage([picture](int, int) { return QImage(picture); });
    return effect;
}

void Frame(benchmark::State &state, const char *name)
{
    const TLedBitmap picture = Picture(int(state.range(0)), int(state.range(1)));
    const double copy = CopyNanos(picture);
    auto effect = Start(name, picture);
    // The clock is read around the restarts only, not around every frame.
    double restarts = 0;
    std::int64_t frames = 0;
    const double begin = ThreadNanos();
    for (auto _ : state) {
        const QImage *frame = effect->GetOutputBitmap();
        benchmark::DoNotOptimize(frame);
        if (frame) {
            ++frames;
            continue;
        }
        // A run of fixed length ended: the next one starts (not counted).
        const double restart = ThreadNanos();
        state.PauseTiming();
        effect = Start(name, picture);
        state.ResumeTiming();
        restarts += ThreadNanos() - restart;
    }
    const double spent = ThreadNanos() - begin - restarts;
    const double perFrame = frames ? spent / double(frames) : 0;
    ReportRatio(state, "x_copy", perFrame / copy);
    // At the largest size a frame must leave the interface thread 70 % of its 20 ms.
    ReportRatio(state, "of_20ms", perFrame / 20e6, state.range(0) >= 4096 ? 0.3 : 0);
}

BENCHMARK(CopyPicture)->Args({1024, 128})->Args({4096, 1024})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Every entry animation the registry holds.
    for (const QString &name : EntryAnimation::TEffectRegistry::ClassNames()) {
        const QByteArray latin = name.toLatin1();
        benchmark::RegisterBenchmark(latin.constData(), [latin](benchmark::State &state) { Frame(state, latin.constData()); })
            ->Args({1024, 128})
            ->Args({4096, 1024})
            ->Unit(benchmark::kMicrosecond);
    }
    return RunBenchmarks(argc, argv);
}
