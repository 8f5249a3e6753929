// The image maker's stretch and filter of a 4096 x 1024 picture into region pages of two
// sizes (a quarter and half of it each way), against QImage::scaled alone in the same run
// (counter "vs_scaled", CPU time of all threads; "vs_scaled_wall" in wall time), and against
// the same page made the fastest plain way ("vs_plain_pass", CPU time; "vs_plain_pass_wall"):
// the pixels gathered by picks made beforehand (checked to be QImage's), each colour looked
// up in a table of every colour's answer made beforehand; the page checked equal.
#include "BenchMain.h"
#include "BenchPlainPasses.h"
#include "BenchTiming.h"
#include "uColorFilter.h"
#include "uImageMaker.h"
#include "uNearestSamples.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// A picture with every LED colour and shades between, so the filter has work to do.
const QImage &Source()
{
    static const QImage source = [] {
        QImage image(4096, 1024, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x * 7) & 0xFF, (y * 3) & 0xFF, ((x + y) * 5) & 0xFF);
        }
        return image;
    }();
    return source;
}

const TColorFilterOptions Options = TColorFilterOptions::ForScreen(3, 0, 28);

// Every colour's answer under the filter, asked of the filter once: a code per 24-bit colour
// and the answers the codes stand for.
struct TAnswerTable
{
    std::vector<std::uint8_t> Codes;
    std::vector<QRgb> Answers;
};

TAnswerTable AnswersOf(bool textMode)
{
    QImage every(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < every.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(every.scanLine(y));
        for (int x = 0; x < every.width(); ++x)
            line[x] = 0xFF000000u | QRgb(y * every.width() + x);
    }
    const TColorFilterOptions options = textMode ? Options.WithTextPalette() : Options.WithPictureThreshold();
    const QImage filtered = TColorFilter::ApplyColorFilter(std::move(every), textMode, false, options);
    TAnswerTable table;
    table.Codes.resize(std::size_t(1) << 24);
    for (int y = 0; y < filtered.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(filtered.constScanLine(y));
        for (int x = 0; x < filtered.width(); ++x) {
            auto at = std::find(table.Answers.begin(), table.Answers.end(), line[x]);
            if (at == table.Answers.end())
                at = table.Answers.insert(at, line[x]);
            table.Codes[std::size_t(y) * filtered.width() + x] = std::uint8_t(at - table.Answers.begin());
        }
    }
    return table;
}

const TAnswerTable &Answers(bool textMode)
{
    static const TAnswerTable picture = AnswersOf(false), text = AnswersOf(true);
    return textMode ? text : picture;
}

void BM_ScaledOnly(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Source().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    state.SetItemsProcessed(state.iterations() * size.width() * size.height());
}

// The image maker's time over QImage::scaled's at the same size, in the same run.
void MakerVsScaled(benchmark::State &state, bool textMode)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const ImageMaker maker(size.width(), size.height(), Options);
    const auto pass = [&] { benchmark::DoNotOptimize(maker.MakeBitmap(Source(), textMode)); };
    for (auto _ : state)
        pass();
    state.SetItemsProcessed(state.iterations() * size.width() * size.height());
    const auto scaled = [&] {
        benchmark::DoNotOptimize(Source().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    };
    // The filter spreads over the thread pool: CPU time of every thread is what is weighed
    // (vs_scaled), the time the user waits beside it (vs_scaled_wall).
    ReportRatio(state, "vs_scaled", BestCpuSeconds(pass, 10) / BestCpuSeconds(scaled, 10), 2.5);
    ReportRatio(state, "vs_scaled_wall", BestSeconds(pass, 10) / BestSeconds(scaled, 10), 2.5);
    const TNearestSamples samples = TNearestSamples::For(Source().size(), size, Source().format());
    if (GatherPixels(Source(), samples.Columns(), samples.Rows())
        != Source().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)) {
        state.SkipWithError("the gathered stretch is not QImage's");
        return;
    }
    const TAnswerTable &answers = Answers(textMode);
    const auto plain = [&] {
        return GatherMappedPixels(Source(), samples.Columns(), samples.Rows(), answers.Codes.data(),
                                  answers.Answers.data());
    };
    if (plain() != maker.MakeBitmap(Source(), textMode)) {
        state.SkipWithError("the plain page is not the image maker's");
        return;
    }
    const auto reference = [&] { benchmark::DoNotOptimize(plain()); };
    // Goal: within 2.5 times the plain pass in CPU time, whatever threads the maker uses.
    ReportRatio(state, "vs_plain_pass", BestCpuSeconds(pass, 10) / BestCpuSeconds(reference, 10), 2.5);
    ReportRatio(state, "vs_plain_pass_wall", BestSeconds(pass, 10) / BestSeconds(reference, 10));
}

void BM_ImageMakerPicture(benchmark::State &state) { MakerVsScaled(state, false); }
void BM_ImageMakerText(benchmark::State &state) { MakerVsScaled(state, true); }

BENCHMARK(BM_ScaledOnly)->Args({1024, 256})->Args({2048, 512})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageMakerPicture)->Args({1024, 256})->Args({2048, 512})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageMakerText)->Args({1024, 256})->Args({2048, 512})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
