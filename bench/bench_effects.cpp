// Building the card data of the dynamic effects, next to the text matrix's work on one
// 1024 x 128 page (the page drawn, converted to card words and written as a region file)
// measured in the same run, so the ratio, not the machine, is what is read.
#include "BenchMain.h"
#include "BenchPlainTextEffects.h"
#include "BenchTiming.h"
#include "dynamic/uDynamicBackgroundMatrix.h"
#include "dynamic/uDynamicTextMatrix.h"
#include "effects/uEffectsManager.h"
#include "uACFBinaryFile.h"
#include "uCardSnapshot.h"
#include "regions/uFlashTextRegionInfo.h"
#include "led/uLedColor.h"
#include "led/uLedFonts.h"
#include "uPCFBinaryFile.h"
#include "uProgramInfo.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <functional>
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

void TextPageReference(benchmark::State &state)
{
    for (auto _ : state)
        BuildTextPage();
}

// The effect's time over the text page's, both the fastest of a few runs made now.
void ReportVsTextPage(benchmark::State &state, const std::function<void()> &pass)
{
    ReportRatio(state, "vs_text_page", BestSeconds(pass, 3) / BestSeconds(BuildTextPage, 20));
}

void Background(benchmark::State &state, int style)
{
    TProgramInfo program(Height, Width);
    program.SetDynamicBackgroundStyle(style);
    DynamicBackgroundMatrix matrix;
    matrix.SetParameters({});
    std::int64_t bytes = 0;
    const auto pass = [&] {
        auto info = matrix.Make(TProgramSubject(program), 1, TLedRect::Create(0, 0, Width, Height));
        const QByteArray file = BCFBinaryFile(dynamic_cast<DynamicBinaryMatrixInfo &>(*info)).ToBytes();
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    };
    for (auto _ : state)
        pass();
    state.counters["bytes"] = static_cast<double>(bytes);
    ReportVsTextPage(state, pass);
}

// The region as the plain reference takes it (its flash border is off).
TPlainFlashText PlainInputs(const TFlashTextRegionInfo &region)
{
    TPlainFlashText plain;
    plain.X = region.GetX();
    plain.Y = region.GetY();
    plain.Width = region.GetWidth();
    plain.Height = region.GetHeight();
    plain.Face = region.Font().Name;
    plain.PointSize = region.Font().Size;
    plain.Bold = region.Font().Bold;
    plain.Underline = region.Font().Underline;
    plain.Color = TLedColor::Create(region.Font().Color).GetArgb();
    plain.Text = region.Text();
    plain.Style = region.DisplayInfo().Style();
    plain.Speed = region.DisplayInfo().GetSpeed();
    plain.StayFifths = 5 * region.DisplayInfo().GetDelay();
    plain.BorderSpeed = region.GetFlashBorder().Speed();
    return plain;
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
    QByteArray file;
    const auto pass = [&] {
        auto info = matrix.Make(TRegionSubject(region, program), 1, {});
        file = DynamicTextACFBinaryFile(dynamic_cast<DynamicBinaryMatrixInfo &>(*info)).ToBytes();
        benchmark::DoNotOptimize(file.data());
    };
    for (auto _ : state)
        pass();
    state.counters["bytes"] = static_cast<double>(file.size());
    // The same file made plainly: glyphs drawn with the same Qt calls, the effect's
    // pictures made directly, the records written straight into the bytes.
    const TPlainFlashText plain = PlainInputs(region);
    QByteArray plainFile;
    const auto reference = [&] {
        plainFile = PlainFlashTextFile(plain);
        benchmark::DoNotOptimize(plainFile.data());
    };
    reference();
    if (plainFile != file) {
        qsizetype at = 0;
        while (at < file.size() && at < plainFile.size() && file[at] == plainFile[at])
            ++at;
        const std::string error = QStringLiteral("the file differs from the plain one's at byte %1 (%2 against %3 bytes)")
                                      .arg(at)
                                      .arg(file.size())
                                      .arg(plainFile.size())
                                      .toStdString();
        state.SkipWithError(error.c_str());
        return;
    }
    ReportRatio(state, "vs_plain_pass", BestRatioTakingTurns(pass, reference, 30));
}

} // namespace

BENCHMARK(TextPageReference)->Unit(benchmark::kMillisecond);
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
