// Building the card data of the dynamic effects, each next to a reference measured in the
// same run, so the ratio, not the machine, is what is read. An animated background is
// weighed against the same file made by a plain program from the same random seed.
#include "BenchMain.h"
#include "BenchPlainBackgrounds.h"
#include "BenchTiming.h"
#include "dynamic/uDynamicBackgroundMatrix.h"
#include "dynamic/uDynamicTextMatrix.h"
#include "effects/background/uDynamicBackgroundEffectBase.h"
#include "effects/uEffectsManager.h"
#include "uACFBinaryFile.h"
#include "uCardSnapshot.h"
#include "regions/uFlashTextRegionInfo.h"
#include "led/uLedFonts.h"
#include "uPCFBinaryFile.h"
#include "uProgramInfo.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int Width = 1024;
constexpr int Height = 128;
const QString Text = QStringLiteral("欢迎光临本店 Welcome 新品上市 SALE 50%");

class TPageMatrix : public MatrixBase
{
public:
    QByteArray Build(const QImage &page)
    {
        HyperTextMatrixInfo info;
        info.Name = QStringLiteral("page");
        InitRectangleRecord(info.Rect, 0, 0, Width, Height);
        info.PageWords.push_back(BitmapToWords(page, Context().Services.BackgroundColor, 1));
        SHOWPARADCB show;
        InitShowRecord(show, 1, 0, 3, 25, 0, 0, 0, 0);
        info.ShowRecords.push_back(show);
        SHOWPARAEXDCB ex;
        InitShowExRecord(ex, 0, 0);
        info.ShowExRecords.push_back(ex);
        info.BodySize = TeleTextACFBinaryFile::BodySizeOf(info);
        return TeleTextACFBinaryFile(info).ToBytes();
    }
};

// The reference: one page of text drawn and compiled as the text matrix does it.
void BuildTextPage()
{
    static TPageMatrix matrix;
    static const QFont font = [] {
        matrix.SetParameters({});
        QFont f = TLedFonts::ForLed(QFont(QStringLiteral("宋体")));
        f.setPointSize(24);
        return f;
    }();
    TLedBitmap page(Width, Height);
    page.fill(0xFF000000u);
    {
        QPainter painter(&page);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(page.rect(), Qt::AlignCenter, Text);
    }
    const QByteArray file = matrix.Build(page);
    benchmark::DoNotOptimize(file.data());
}

// The effect's time over the text page's, both the fastest of a few runs made now.
void ReportVsTextPage(benchmark::State &state, const std::function<void()> &pass)
{
    ReportRatio(state, "vs_text_page", BestSeconds(pass, 3) / BestSeconds(BuildTextPage, 20));
}

// Both sides draw their random numbers from this seed.
constexpr std::uint64_t Seed = 20261217;

// The background matrix's own steps, the effect seeded before it builds its lists.
class TSeededBackgroundMatrix : public DynamicBackgroundMatrix
{
public:
    QByteArray File(const TProgramInfo &program, const TLedRect &area, int planeCount)
    {
        auto info = std::make_unique<DynamicBinaryMatrixInfo>();
        info->Name = program.Name();
        info->Speed = program.DynamicBackgroundSpeed();
        TakeEffect(*info, BuildEffect(program.Name(), [&]() -> std::unique_ptr<DynamicEffect> {
                       auto effect = EffectsManager::Instance().CreateBackgroundEffect(program, area);
                       effect->Random().Seed(Seed);
                       effect->MakeBinary();
                       return effect;
                   }),
                   planeCount);
        info->BodySize = BCFBinaryFile::BodySizeOf(*info);
        return BCFBinaryFile(*info).ToBytes();
    }
};

// Where two files first differ, -1 when they are equal.
qsizetype FirstDifference(const QByteArray &a, const QByteArray &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const auto differ = std::mismatch(a.begin(), a.begin() + common, b.begin());
    if (differ.first != a.begin() + common)
        return differ.first - a.begin();
    return a.size() == b.size() ? -1 : common;
}

void Background(benchmark::State &state, int style)
{
    TProgramInfo program(Height, Width);
    program.SetDynamicBackgroundStyle(style);
    TSeededBackgroundMatrix matrix;
    matrix.SetParameters({});
    const TLedRect area = TLedRect::Create(0, 0, Width, Height);
    const auto made = [&] { return matrix.File(program, area, 1); };
    const auto plain = [&] {
        return PlainBackgroundFile(style, Width, Height, program.DynamicBackgroundSpeed(), Seed, 1);
    };
    const QByteArray file = made();
    const qsizetype differ = FirstDifference(file, plain());
    if (differ >= 0) {
        state.SkipWithError(("the file differs from the plain pass's at byte " + std::to_string(differ)).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(made().data());
    state.counters["bytes"] = static_cast<double>(file.size());
    ReportRatio(state, "vs_plain_pass",
                BestRatioTakingTurns([&] { benchmark::DoNotOptimize(made().data()); },
                                     [&] { benchmark::DoNotOptimize(plain().data()); }, 25));
}

void FlashText(benchmark::State &state, int style)
{
    TFlashTextRegionInfo region(Height, Width);
    region.SetBoundingRect(QRect(0, 0, Width, Height));
    region.BaseInfo().SetWidth(Width);
    region.BaseInfo().SetHeight(Height);
    region.BaseInfo().SetX(0);
    region.BaseInfo().SetY(0);
    region.SetText(Text.left(25));
    TRegionFont font = region.Font();
    font.Size = 24;
    region.SetFont(font);
    region.DisplayInfo().SetStyle(style);
    TProgramInfo program(Height, Width);
    DynamicTextMatrix matrix;
    matrix.SetParameters({});
    std::int64_t bytes = 0;
    const auto pass = [&] {
        auto info = matrix.Make(TRegionSubject(region, program), 1, {});
        const QByteArray file = DynamicTextACFBinaryFile(dynamic_cast<DynamicBinaryMatrixInfo &>(*info)).ToBytes();
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    };
    for (auto _ : state)
        pass();
    state.counters["bytes"] = static_cast<double>(bytes);
    ReportVsTextPage(state, pass);
}

} // namespace

BENCHMARK_CAPTURE(Background, Cirque, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, FivePointedStar, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Babysbreath, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Snow, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Arrow, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, SideswaySlipLine, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, FaceToFaceSlipLine, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Diamond, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Block, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Circle, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, CrewelScan, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, SingleScan, 11)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, HeartBeat, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Waltz, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Excursion, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, RadioWave, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, FlashBulb, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Spring, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, RollOver, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Domino, 7)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
