// Reading an RTF document of many small pictures (1,000, 10,000 and 100,000 PNGs of one
// pixel in one paragraph, as a pasted or imported document carries them) into a document
// with the reader, against the same pictures decoded one by one from their bytes and the
// same document's control words counted (counter "vs_bare_decode", measured in the same
// run). The ratio staying level from 1,000 to 100,000 pictures is the read being linear in
// its pictures; "us_per_picture" shows the same line in time.
#include "BenchMain.h"
#include "BenchPlainPasses.h"
#include "BenchTiming.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

namespace {

QByteArray OnePixelPng()
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(0xFF336699);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixel.save(&buffer, "PNG");
    return png;
}

QByteArray ManyPicturesRtf(int pictures, const QByteArray &png)
{
    const QByteArray picture = "{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15 " + png.toHex() + "}";
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                     "\\pard ";
    rtf.reserve(rtf.size() + qsizetype(pictures) * (picture.size() + 1) + 8);
    for (int i = 0; i < pictures; ++i)
        rtf += picture;
    return rtf + "\\par}";
}

void ReadManyPictures(benchmark::State &state)
{
    const int pictures = int(state.range(0));
    const QByteArray png = OnePixelPng();
    const QByteArray rtf = ManyPicturesRtf(pictures, png);
    const auto read = [&] {
        TRtfTextDocument document;
        const TRtfReadReport report = TRtfReader::Read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
        if (!report.Warnings.isEmpty())
            state.SkipWithError("the pictures were not all read");
    };
    for (auto _ : state)
        read();
    // The reader takes each picture's bytes from its hex digits in the document: so does the
    // reference, from the same digits made once.
    const QByteArray hex = png.toHex();
    const auto bare = [&] {
        benchmark::DoNotOptimize(CountControlWords(rtf.constData(), std::size_t(rtf.size())));
        for (int i = 0; i < pictures; ++i) {
            QImage image;
            image.loadFromData(QByteArray::fromHex(hex), "PNG");
            benchmark::DoNotOptimize(image.constBits());
        }
    };
    // Taking turns, so that a change of the machine's load slows both alike.
    const TBestTimes best = BestTakingTurns(read, bare, pictures >= 100000 ? 2 : 3);
    ReportRatio(state, "vs_bare_decode", best.Pass / best.Reference);
    state.counters["us_per_picture"] = best.Pass * 1e6 / pictures;
    state.counters["MB"] = double(rtf.size()) / 1048576.0;
}

} // namespace

BENCHMARK(ReadManyPictures)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
