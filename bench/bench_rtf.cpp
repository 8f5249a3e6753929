// Rich text for the card: a one-line text region of 200 mixed Chinese and Latin characters
// on a 1024 x 128 board read, laid out and drawn into all its screens, against the same
// whole line drawn once with a bare QPainter on one image as wide as the line (counter
// "vs_bare_painter", measured in the same run); and the text matrix of those screens into
// card words. Page-mode text from 256 x 64 to 4096 x 1024, every page drawn, against the
// same text laid out once and drawn once with a bare painter onto as many pixels as the
// pages (counter "vs_bare_painter"). And reading an 8 MB RTF document of mixed Chinese and
// Latin text with the reader, against one vectorised pass over the same bytes counting
// control words (counter "vs_bare_tokenizer").
#include "BenchMain.h"
#include "BenchPlainPasses.h"
#include "BenchReadPass.h"
#include "BenchTiming.h"
#include "rtf/uRtfMaker.h"
#include "led/uLedFonts.h"
#include "matrices/uMatrixContext.h"
#include "uProgramInfo.h"
#include "uCardSnapshot.h"
#include "pages/uTextMatrix.h"
#include "regions/uTextRegionInfo.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace {

constexpr int Width = 1024, Height = 128;

// 200 characters: Chinese and Latin words in turn.
QString MixedText()
{
    const QString chinese = QStringLiteral("欢迎光临本店今日特价商品");
    const QString latin = QStringLiteral("LED Display 2024 ");
    QString text;
    for (int i = 0; text.size() < 200; ++i)
        text += i % 2 ? latin : chinese;
    return text.left(200);
}

// The text as one paragraph of red 宋体 at the size given in half points.
QString RtfOf(const QString &text, int halfPoints)
{
    QString escaped;
    for (const QChar c : text)
        escaped += c.unicode() < 0x80 ? QString(c) : QStringLiteral("\\u%1?").arg(static_cast<int>(c.unicode()));
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs%1\\cf1 ")
               .arg(halfPoints)
           + escaped + QStringLiteral("\\par}");
}

QString MixedRtf() { return RtfOf(MixedText(), 72); }

const TColorFilterOptions Screen = TColorFilterOptions::ForScreen(3, 0, 28);

// The reference: the whole line drawn once, in the same face and size, with a bare painter
// on one image as wide as the line and as high as the board (no layout, no pages, no
// colour filter): the pixels of all the screens, drawn the plainest way.
void DrawBare(const QFont &font, const QString &text)
{
    const int lineWidth = QFontMetrics(font).horizontalAdvance(text) + 1;
    TLedBitmap image(lineWidth, Height);
    image.fill(0xFF000000);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(0, 0, lineWidth, Height, Qt::AlignVCenter | Qt::AlignLeft, text);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void ReportVsBarePainter(benchmark::State &state, const std::function<void()> &pass)
{
    const QFont font = [] {
        QFont f = TLedFonts::ForLed(QFont(QStringLiteral("宋体")));
        f.setPointSize(36);
        return f;
    }();
    const QString text = MixedText();
    // The screens go through the colour filter, which may spread a picture over the thread
    // pool; the bare painter draws on one thread.
    ReportCpuAndWallRatios(
        state, "vs_bare_painter", pass, [&] { DrawBare(font, text); }, 5);
}

void BarePainterOnce(benchmark::State &state)
{
    QFont font = TLedFonts::ForLed(QFont(QStringLiteral("宋体")));
    font.setPointSize(36);
    const QString text = MixedText();
    for (auto _ : state)
        DrawBare(font, text);
}

// From the RTF text to every screen, one after another as the card build takes them.
void TextRegionScreens(benchmark::State &state)
{
    const QString rtf = MixedRtf();
    int screens = 0;
    const auto pass = [&] {
        RtfMaker maker(true, true);
        maker.SetFilterOptions(Screen);
        screens = maker.SetRtfText(rtf, Width, 0, Height);
        for (int i = 1; i <= screens; ++i)
            benchmark::DoNotOptimize(maker.RenderLinePage(i, 1, true).constBits());
    };
    for (auto _ : state)
        pass();
    ReportVsBarePainter(state, pass);
    state.counters["screens"] = screens;
}

// The whole text matrix of the region: layout, screens and their card words.
void TextMatrixOfTheRegion(benchmark::State &state)
{
    TTextRegionInfo region(Height, Width);
    region.BaseInfo().SetX(0);
    region.BaseInfo().SetY(0);
    region.BaseInfo().SetWidth(Width);
    region.BaseInfo().SetHeight(Height);
    region.SetRtf(MixedRtf());
    TProgramInfo program(Width, Height);
    TMatrixContext context;
    context.Services.Filter = Screen;
    TextMatrix builder;
    builder.SetParameters(context);
    const auto pass = [&] {
        auto info = builder.Make(TRegionSubject(region, program), 3, {});
        benchmark::DoNotOptimize(info.get());
    };
    for (auto _ : state)
        pass();
    ReportVsBarePainter(state, pass);
}

// Only the card words of the screens, already drawn.
void ScreensIntoWords(benchmark::State &state)
{
    RtfMaker maker(true, true);
    maker.SetFilterOptions(Screen);
    maker.SetRtfText(MixedRtf(), Width, 0, Height);
    const std::vector<TLedBitmap> pages = maker.RenderLinePages(1);
    TMatrixContext context;
    TextMatrix builder;
    builder.SetParameters(context);
    const auto pass = [&] {
        for (const TLedBitmap &page : pages)
            benchmark::DoNotOptimize(builder.BitmapToWords(page, context.Services.BackgroundColor, 3).data());
    };
    for (auto _ : state)
        pass();
    // Against one vectorised read of the same pages' pixels, the two taking turns in CPU time
    // as the packing benchmarks weigh them: each batch right after an untimed run of its own,
    // so that each finds the pages as warm as the caches keep them.
    const auto read = [&] {
        for (const TLedBitmap &page : pages)
            benchmark::DoNotOptimize(ReadPixels(page));
    };
    ReportRatio(state, "vs_read_pass", BestRatioEquallyWarm(pass, read, 20));
}

// About 8 MB as word processors write it: paragraphs of Chinese (\uN with fallbacks and GBK
// \'xx pairs) and Latin words, with runs in colour, bold and other sizes.
QByteArray LargeMixedRtf()
{
    QByteArray chinese;
    for (const char16_t c : u"欢迎光临本店今日特价商品新品上市")
        if (c != 0)
            chinese += QByteArray("\\u") + QByteArray::number(int(c)) + "?";
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                     "{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n";
    for (int i = 0; rtf.size() < (8 << 20); ++i)
        rtf += "\\pard\\plain\\f0\\fs24 " + chinese + "{\\f1\\b\\cf1 LED Display " + QByteArray::number(i)
               + "}\\'d6\\'d0\\'ce\\'c4 {\\fs36 text of the board}\\par\r\n";
    return rtf + "}";
}

void ReadLargeRtf(benchmark::State &state)
{
    const QByteArray rtf = LargeMixedRtf();
    const auto read = [&] {
        TRtfTextDocument document;
        TRtfReader::Read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    };
    for (auto _ : state)
        read();
    int words = 0;
    const auto count = [&] {
        words = CountControlWords(rtf.constData(), std::size_t(rtf.size()));
        benchmark::DoNotOptimize(words);
    };
    const double bare = BestSeconds(count, 20);
    ReportRatio(state, "vs_bare_tokenizer", BestSeconds(read, 3) / bare);
    state.counters["MB"] = double(rtf.size()) / 1048576.0;
    state.counters["control_words"] = words;
}

// Page mode: Repeats times the 200 characters as one paragraph at 18 points, wrapped at the
// board width and cut into board-high pages, every page drawn; against the same text laid
// out once, wrapped at the same width, and drawn once with a bare painter on one black image
// as large as all the pages together (width x pages x board height).
QString PageText(int repeats)
{
    QString text;
    for (int i = 0; i < repeats; ++i)
        text += MixedText();
    return text;
}

// Laid out once (the text shaped once) and drawn once: one QTextLayout wrapped at the
// width, measured at the bitmap's own resolution, on an image of Width x Height.
void DrawBareWrapped(const QFont &font, const QString &text, int width, int height)
{
    static const TLedBitmap resolution(1, 1);
    QTextLayout layout(text, font, &resolution);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    QImage image(width, std::max(height, qCeil(top)), QImage::Format_ARGB32);
    TLedBitmap::SetLedResolution(image);
    image.fill(0xFF000000);
    QPainter painter(&image);
    painter.setPen(QColor(255, 0, 0));
    layout.draw(&painter, QPointF(0, 0));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void PageModeText(benchmark::State &state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const QString text = PageText(static_cast<int>(state.range(2)));
    const QString rtf = RtfOf(text, 36);
    int pages = 0;
    const auto pass = [&] {
        RtfMaker maker(false, true);
        maker.SetFilterOptions(Screen);
        pages = maker.SetRtfText(rtf, width, 0, height);
        for (int i = 1; i <= pages; ++i)
            benchmark::DoNotOptimize(maker.RenderPage(i, 1, 0, true).constBits());
    };
    for (auto _ : state)
        pass();
    QFont font = TLedFonts::ForLed(QFont(QStringLiteral("宋体")));
    font.setPointSize(18);
    // The pages are drawn on the thread pool, the reference on one thread: CPU time of every
    // thread is weighed, the wall time given beside it.
    const auto bare = [&] { DrawBareWrapped(font, text, width, pages * height); };
    ReportRatio(state, "vs_bare_painter", BestCpuSeconds(pass, 10) / BestCpuSeconds(bare, 10), 2);
    state.counters["vs_bare_painter_wall"] = BestSeconds(pass, 10) / BestSeconds(bare, 10);
    state.counters["pages"] = pages;
}

BENCHMARK(BarePainterOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(PageModeText)
    ->Args({256, 64, 1})
    ->Args({256, 64, 25})
    ->Args({1024, 128, 1})
    ->Args({1024, 128, 25})
    ->Args({4096, 1024, 1})
    ->Args({4096, 1024, 25})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLargeRtf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TextRegionScreens)->Unit(benchmark::kMillisecond);
BENCHMARK(TextMatrixOfTheRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreensIntoWords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
