// Bit-plane packing and container building, each next to a plain pass over the same pixels
// so that the ratio, not the machine, is what is read (counter "vs_read_pass" of the
// packings, measured in the same run).
#include "BenchMain.h"
#include "BenchReadPass.h"
#include "BenchTiming.h"
#include "buffers/uKeptBlocks.h"
#include "regionfiles/uACFBinaryFile.h"
#include "bitplanes/uBitPlanePacker.h"
#include "bitplanes/uBitPlaneRows.h"
#include "matrices/uMatrixBase.h"
#include "matrices/uMatrixRegistry.h"
#include "content/uRCFBinaryFile.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <optional>

namespace {

QImage Screen(int w, int h, bool grey)
{
    QImage image(w, h, QImage::Format_ARGB32);
    QRandomGenerator random(11);
    const QRgb palette[] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFFFFFF00u,
                            0xFF0000FFu, 0xFFFF00FFu, 0xFF00FFFFu, 0xFFFFFFFFu};
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = grey ? 0xFF000000u | random.bounded(0x1000000u) : palette[random.bounded(8)];
    }
    return image;
}

// The reference: read every pixel once, vectorised (bench/support), in vectors no wider than
// the packing is allowed.
void ReadPass(const QImage &image, TReadWidth widest = TReadWidth::Widest)
{
    benchmark::DoNotOptimize(ReadPixels(image, widest));
}

TReadWidth ReadWidthOf(BitPlaneRows::TRowWidth rows)
{
    switch (rows) {
    case BitPlaneRows::TRowWidth::Baseline:
        return TReadWidth::Sse2;
    case BitPlaneRows::TRowWidth::Avx2:
        return TReadWidth::Avx2;
    case BitPlaneRows::TRowWidth::Widest:
        break;
    }
    return TReadWidth::Widest;
}

void PlainRead(benchmark::State &state)
{
    const QImage image = Screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    for (auto _ : state)
        ReadPass(image);
}

// How a pass gets its words: into one list the caller keeps, as fresh lists inside a
// build (which keeps the freed ones for the next), or as fresh lists outside any build, as
// a companion program, a tool or a test packs (the last list freed is kept for the next).
enum class TOutput {
    CallersList,
    InBuild,
    Fresh
};

// Goals: the packing's time over the read pass's at 1024 x 128 (goal) and at 4096 x 1024
// (wideGoal).
void Pack(benchmark::State &state, int planes, int grey, double goal, double wideGoal = 0,
          TOutput output = TOutput::CallersList)
{
    const QImage image = Screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), grey != 0);
    const TBitPlanePacker packer({planes, grey, 2.2f, false});
    std::optional<TKeptBlocks::TScope> build;
    if (output == TOutput::InBuild)
        build.emplace();
    TWordList kept;
    const auto pass = [&] {
        if (output == TOutput::CallersList) {
            packer.Pack(image, 0xFF000000u, kept);
            benchmark::DoNotOptimize(kept.data());
            return;
        }
        TWordList words = packer.Pack(image, 0xFF000000u);
        benchmark::DoNotOptimize(words.data());
    };
    for (auto _ : state)
        pass();
    // The ratio to the read pass, both the fastest of some runs made now, taking turns so
    // that a change of the machine's load slows both alike, each timed right after a run of
    // its own: the packing's words push the picture out of the nearer caches.
    const int turns = image.width() * image.height() > 1'000'000 ? 15 : 50;
    const TReadWidth read = ReadWidthOf(BitPlaneRows::WidestAllowed());
    ReportRatio(state, "vs_read_pass",
                BestRatioEquallyWarm(
                    pass, [&] { ReadPass(image, read); }, turns),
                image.width() == 1024 ? goal : wideGoal);
}

void PackOnePlane(benchmark::State &state) { Pack(state, 1, 0, 2); }
void PackThreePlanes(benchmark::State &state) { Pack(state, 3, 0, 5); }
void PackThreePlanesGrey256(benchmark::State &state) { Pack(state, 3, 256, 10, 8); }
void PackThreePlanesGrey256InBuild(benchmark::State &state) { Pack(state, 3, 256, 10, 8, TOutput::InBuild); }
// What a caller outside a build pays: a new list every time.
void PackThreePlanesGrey256Fresh(benchmark::State &state) { Pack(state, 3, 256, 10, 8, TOutput::Fresh); }

// The same packings in narrower rows: what a machine with AVX2 but not the wide rows, or
// with only the x86-64 baseline, gets (no goal of their own), against the read such a
// machine makes: in AVX2 or SSE2 vectors.
void Narrower(benchmark::State &state, BitPlaneRows::TRowWidth rows, int planes, int grey,
              TOutput output = TOutput::CallersList)
{
    BitPlaneRows::SetWidestAllowed(rows);
    Pack(state, planes, grey, 0, 0, output);
    BitPlaneRows::SetWidestAllowed(BitPlaneRows::TRowWidth::Widest);
}

using BitPlaneRows::TRowWidth;
void PackOnePlaneAvx2(benchmark::State &state) { Narrower(state, TRowWidth::Avx2, 1, 0); }
void PackThreePlanesAvx2(benchmark::State &state) { Narrower(state, TRowWidth::Avx2, 3, 0); }
void PackOnePlaneBaseline(benchmark::State &state) { Narrower(state, TRowWidth::Baseline, 1, 0); }
void PackThreePlanesBaseline(benchmark::State &state) { Narrower(state, TRowWidth::Baseline, 3, 0); }
void PackThreePlanesGrey256Avx2(benchmark::State &state) { Narrower(state, TRowWidth::Avx2, 3, 256); }
void PackThreePlanesGrey256Avx2InBuild(benchmark::State &state)
{
    Narrower(state, TRowWidth::Avx2, 3, 256, TOutput::InBuild);
}
void PackThreePlanesGrey256Baseline(benchmark::State &state) { Narrower(state, TRowWidth::Baseline, 3, 256); }

#define SIZES ->Args({1024, 128})->Args({4096, 1024})->Unit(benchmark::kMicrosecond)
BENCHMARK(PlainRead) SIZES;
BENCHMARK(PackOnePlane) SIZES;
BENCHMARK(PackThreePlanes) SIZES;
BENCHMARK(PackThreePlanesGrey256) SIZES;
BENCHMARK(PackThreePlanesGrey256InBuild) SIZES;
BENCHMARK(PackThreePlanesGrey256Fresh) SIZES;
BENCHMARK(PackOnePlaneAvx2) SIZES;
BENCHMARK(PackThreePlanesAvx2) SIZES;
BENCHMARK(PackOnePlaneBaseline) SIZES;
BENCHMARK(PackThreePlanesBaseline) SIZES;
BENCHMARK(PackThreePlanesGrey256Avx2) SIZES;
BENCHMARK(PackThreePlanesGrey256Avx2InBuild) SIZES;
BENCHMARK(PackThreePlanesGrey256Baseline) SIZES;

// A full-screen text region of three rendered pages in every program.
class TPages : public IMatrixSubject
{
public:
    std::vector<QImage> Pages;
    QString SubjectName() const override { return QStringLiteral("text"); }
};

class TPagesMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planes, const TLedRect &area) override
    {
        const auto &s = static_cast<const TPages &>(subject);
        auto info = std::make_unique<HyperTextMatrixInfo>();
        InitRectangleRecord(info->Rect, 0, 0, area.Width, area.Height);
        InitBorderRecord(info->BorderRecord, 0, 0, 0, 0, false);
        for (const QImage &page : s.Pages) {
            info->PageWords.push_back(BitmapToWords(page, Context().Services.BackgroundColor, planes));
            info->ShowRecords.emplace_back();
            info->ShowExRecords.emplace_back();
        }
        info->BodySize = TeleTextACFBinaryFile::BodySizeOf(*info);
        return info;
    }
};

constexpr int ContainerPrograms = 8;

// The three pages every program's region shows.
std::shared_ptr<TPages> ContainerPages()
{
    auto pages = std::make_shared<TPages>();
    for (int i = 0; i < 3; ++i)
        pages->Pages.push_back(Screen(1024, 128, false));
    return pages;
}

// One read pass over every page the container packs, in the order it packs them.
void ReadPages(const TPages &pages)
{
    for (int program = 0; program < ContainerPrograms; ++program)
        for (const QImage &page : pages.Pages)
            ReadPass(page);
}

TCardScreen ContainerScreen(const std::shared_ptr<TPages> &pages)
{
    TCardScreen screen;
    screen.Width = 1024;
    screen.Height = 128;
    screen.ColorMode = 2;
    for (int i = 0; i < ContainerPrograms; ++i) {
        TCardProgram program;
        program.Name = QStringLiteral("p%1").arg(i);
        program.Regions.push_back({QStringLiteral("text"), 0, false, pages, {}});
        screen.Programs.push_back(program);
    }
    return screen;
}

void Container8Programs(benchmark::State &state)
{
    TMatrixRegistry::Instance().Register(QStringLiteral("TextMatrix"), [] { return std::make_unique<TPagesMatrix>(); });
    TypeMatrixPickerManager::Instance().Clear();
    const auto pages = ContainerPages();
    TCardScreen screen = ContainerScreen(pages);
    const auto pass = [&] {
        RCFBinaryFile rcf(screen, {true, false});
        QByteArray bytes = rcf.ToBytes();
        benchmark::DoNotOptimize(bytes.data());
    };
    for (auto _ : state)
        pass();
    // Goal: within 4 times the read in any process, the program's heap setting or not.
    ReportRatio(state, "vs_read_pass",
                BestRatioEquallyWarm(
                    pass, [&] { ReadPages(*pages); }, 10),
                4);
}

// The reference for the container: one read pass over the 8 x 3 pages it packs.
void Container8ProgramsPlainRead(benchmark::State &state)
{
    const auto pages = ContainerPages();
    for (auto _ : state)
        ReadPages(*pages);
}

BENCHMARK(Container8ProgramsPlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(Container8Programs)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
