// Region files of a clock and a dial, next to the file of one page of text of the same
// size built the plain way (text drawn once into the page, packed, written), so that the
// ratio, not the machine, is what is read.
#include "BenchMain.h"
#include "BenchTiming.h"
#include "clock/uClockMatrix.h"
#include "clock/uClockTextMaker.h"
#include "clock/uDialMatrix.h"
#include "uACFBinaryFile.h"
#include "uClockACFBinaryFile.h"
#include "uDialACFBinaryFile.h"
#include "regions/uTimerRegionInfo.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <functional>

namespace {

constexpr int Planes = 3;

TMatrixContext Context()
{
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    return context;
}

template <class Region>
void Place(Region &region, int width, int height)
{
    region.BaseInfo().SetX(0);
    region.BaseInfo().SetY(0);
    region.BaseInfo().SetWidth(width);
    region.BaseInfo().SetHeight(height);
    TRegionFont font = region.Font();
    font.Size = 24;
    region.SetFont(font);
}

// The reference: one page of text, drawn, packed and written as a page region file.
class TPlainPageBuilder : public MatrixBase
{
public:
    QByteArray Build(int width, int height) const
    {
        TLedBitmap page(width, height);
        page.fill(0xFF000000u);
        {
            QPainter painter(&page);
            TRegionFont font;
            font.Size = 24;
            painter.setFont(ClockMaker::LedFont(font));
            painter.setPen(QColor(0xFFFF0000u));
            painter.drawText(page.rect(), Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("2026年03月05日 星期四 12:30:45 欢迎光临 Welcome"));
        }
        HyperTextMatrixInfo info;
        InitRectangleRecord(info.Rect, 0, 0, width, height);
        InitBorderRecord(info.BorderRecord, 0, 0, 0, 0, false);
        info.PageWords.push_back(BitmapToWords(page, Context().Services.BackgroundColor, Planes));
        info.ShowRecords.emplace_back();
        info.ShowExRecords.emplace_back();
        info.BodySize = TeleTextACFBinaryFile::BodySizeOf(info);
        return TeleTextACFBinaryFile(info).ToBytes();
    }
};

// The region file's time over the text page file's of the same size, in the same run.
void ReportVsTextPage(benchmark::State &state, const std::function<void()> &pass, int width, int height)
{
    TPlainPageBuilder builder;
    builder.SetParameters(Context());
    const double page = BestSeconds([&] { benchmark::DoNotOptimize(builder.Build(width, height).data()); }, 20);
    ReportRatio(state, "vs_text_page", BestSeconds(pass, 20) / page);
}

void ClockFile(benchmark::State &state)
{
    TClockRegionInfo clock(128, 1024);
    Place(clock, 1024, 128);
    clock.SetDateColor(0x00FF00);
    clock.SetWeekColor(0x00FFFF);
    ClockMatrix builder;
    builder.SetParameters(Context());
    const auto pass = [&] {
        const auto info = builder.MakeClock(clock, Planes, QDateTime::currentDateTime());
        QByteArray bytes = ClockACFBinaryFile(*info).ToBytes();
        benchmark::DoNotOptimize(bytes.data());
    };
    for (auto _ : state)
        pass();
    ReportVsTextPage(state, pass, 1024, 128);
}

void DialFile(benchmark::State &state)
{
    TWatchRegionInfo dial(256, 256);
    Place(dial, 256, 256);
    dial.SetText(QStringLiteral("北京时间"));
    dial.SetEnabledText(true);
    dial.SetMinuteTick({1, 0x00FF00});
    DialMatrix builder;
    builder.SetParameters(Context());
    const auto pass = [&] {
        const auto info = builder.MakeDial(dial, Planes);
        QByteArray bytes = DialACFBinaryFile(*info).ToBytes();
        benchmark::DoNotOptimize(bytes.data());
    };
    for (auto _ : state)
        pass();
    ReportVsTextPage(state, pass, 256, 256);
}

void TextPageFile(benchmark::State &state)
{
    TPlainPageBuilder builder;
    builder.SetParameters(Context());
    for (auto _ : state) {
        QByteArray bytes = builder.Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(TextPageFile)->Args({1024, 128})->Args({256, 256})->Unit(benchmark::kMicrosecond);
BENCHMARK(ClockFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(DialFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
