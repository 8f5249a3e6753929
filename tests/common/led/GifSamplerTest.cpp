// The GIF reader that decodes straight at the size used: frame for frame the pixels that
// Qt's reader composes, at whatever pixels are picked, through transparency, disposal,
// interlacing and palettes of real and crafted files; and a logical screen of any size
// costs only the size used.
#include "picture/uGifSampler.h"

#include "PeakMemory.h"
#include "TestGif.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <vector>

// Names of this file stay apart from those of the files it is compiled with.
namespace GifSamplerTests {

namespace {

// GIFs that installed packages ship: animated with partial frames (qt6-base-dev), two
// transparent partial frames, interlaced with local palettes (libreoffice-common).
const char *const kSystemGifs[] = {
    "/usr/share/qt6/doc/global/template/images/spinner.gif",
    "/usr/lib/libreoffice/share/tipoftheday/marchingants.gif",
    "/usr/lib/libreoffice/share/gallery/bigapple.gif",
    "/usr/lib/libreoffice/share/gallery/bullets/blkpearl.gif",
    "/usr/lib/libreoffice/share/gallery/bullets/rainbow.gif",
};

QList<int> Pattern(QRect rect, int colours, int salt)
{
    QList<int> indexes;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            indexes << (x * 3 + y * 5 + salt) % colours;
    return indexes;
}

// A frame of the pattern over Rect in Colours colours.
TTestGifFrame Frame(QRect rect, int colours, int salt, int disposal = 0, int transparent = -1)
{
    TTestGifFrame frame;
    frame.Rect = rect;
    frame.Indexes = Pattern(rect, colours, salt);
    frame.Disposal = disposal;
    frame.Transparent = transparent;
    return frame;
}

const QList<QRgb> kPalette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                              qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 255)};

struct TCrafted
{
    const char *What;
    QByteArray Bytes;
};

// What Qt's reader is less often given: every disposal, transparency that a later frame
// without its own control block keeps, frames past the screen's edge, a local palette,
// interlaced partial frames.
std::vector<TCrafted> CraftedGifs()
{
    const QSize screen(23, 17);
    TTestGifFrame partial = Frame(QRect(3, 2, 9, 7), 8, 0);
    TTestGifFrame toBackground = Frame(QRect(5, 4, 12, 10), 8, 1, 2, 3);
    TTestGifFrame toPrevious = Frame(QRect(0, 0, 23, 17), 8, 2, 3, 5);
    TTestGifFrame kept = Frame(QRect(10, 8, 20, 15), 8, 3, 1);
    kept.Control = false;
    TTestGifFrame local = Frame(QRect(1, 1, 15, 14), 4, 4, 2);
    local.Interlaced = true;
    local.Palette = {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)};
    TTestGifFrame interlaced = Frame(QRect(2, 0, 19, 17), 8, 5, 3, 0);
    interlaced.Interlaced = true;
    TTestGifFrame last = Frame(QRect(0, 0, 23, 17), 8, 6, 0, 7);
    std::vector<TCrafted> gifs;
    gifs.push_back({"every disposal, transparency kept, frames past the edge",
                    MakeGif(screen, kPalette, 4, {partial, toBackground, toPrevious, kept, local, interlaced, last})});
    TTestGifFrame transparentFirst = partial;
    transparentFirst.Transparent = 2;
    transparentFirst.Disposal = 2;
    gifs.push_back({"a transparent partial first frame, then the background",
                    MakeGif(screen, kPalette, 1, {transparentFirst, toPrevious, toBackground})});
    TTestGifFrame plainFirst = partial;
    plainFirst.Control = false;
    TTestGifFrame noBackground = kept;
    noBackground.Control = true;
    noBackground.Disposal = 2;
    gifs.push_back({"no control blocks at first, a disposal without transparency",
                    MakeGif(screen, kPalette, 6, {plainFirst, noBackground, last})});
    return gifs;
}

// The frames Qt's reader gives for the bytes.
QList<QImage> QtFrames(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    QImage frame;
    while (reader.read(&frame))
        frames << frame;
    return frames;
}

// A pixel as it shows: every fully transparent pixel alike (Qt leaves the colour of one
// to what its colour table held).
QRgb Shown(QRgb pixel) { return qAlpha(pixel) == 0 ? 0u : pixel; }

void ExpectFramesAtPicks(const QByteArray &bytes, const TGifSampler::TPicker &picker, const char *picks)
{
    SCOPED_TRACE(picks);
    const QList<QImage> expected = QtFrames(bytes);
    ASSERT_FALSE(expected.isEmpty());
    const TGifSampler::TPicks at = picker(expected.front().size());
    QList<QImage> read;
    ASSERT_TRUE(TGifSampler::Read(bytes, picker, 1000, [&read](const QImage &frame) { read << frame.copy(); }));
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype f = 0; f < read.size(); ++f) {
        SCOPED_TRACE(f);
        const QImage &frame = read[f];
        ASSERT_EQ(frame.size(), QSize(int(at.Columns.size()), int(at.Rows.size())));
        EXPECT_EQ(frame.format(), expected[f].format());
        int wrong = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb want = Shown(expected[f].pixel(at.Columns[std::size_t(x)], at.Rows[std::size_t(y)]));
                if (Shown(frame.pixel(x, y)) != want && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << frame.pixel(x, y) << " not "
                                  << want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

void ExpectFramesOfQt(const QByteArray &bytes)
{
    ExpectFramesAtPicks(
        bytes, [](QSize screen) { return TGifSampler::Stretch(screen, screen); }, "every pixel");
    ExpectFramesAtPicks(
        bytes, [](QSize screen) { return TGifSampler::Stretch(screen, (screen / 3).expandedTo({1, 1})); }, "a third");
    ExpectFramesAtPicks(
        bytes, [](QSize screen) { return TGifSampler::Stretch(screen, screen * 2 + QSize(1, 3)); }, "enlarged");
    ExpectFramesAtPicks(
        bytes, [](QSize screen) { return TGifSampler::Crop(screen, QSize(screen.width() / 2 + 1, 1000)); },
        "the left half");
}

} // namespace

TEST(GifSampler, FramesAreThoseQtsReaderComposesAtThePickedPixels)
{
    for (const char *path : kSystemGifs) {
        SCOPED_TRACE(path);
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << path << " is missing: its package (scripts/install-deps.sh) is not installed";
            continue;
        }
        ExpectFramesOfQt(file.readAll());
    }
    for (const TCrafted &gif : CraftedGifs()) {
        SCOPED_TRACE(gif.What);
        ASSERT_FALSE(gif.Bytes.isEmpty());
        ExpectFramesOfQt(gif.Bytes);
    }
}

TEST(GifSampler, AScreenOfAnySizeCostsTheSizeUsed)
{
    // 65,535 pixels a side in 62 bytes: a reader composing on the screen needs 16 GB.
    const QByteArray gif = MakeSparseGif({65535, 65535}, 3);
    const TPeakMemory peak;
    if (!peak.Available())
        GTEST_SKIP() << "peak memory cannot be measured here: the sampler's memory bound is NOT tested";
    int frames = 0;
    QImage shown;
    ASSERT_TRUE(TGifSampler::Read(
        gif, [](QSize screen) { return TGifSampler::Stretch(screen, {64, 32}); }, 10,
        [&](const QImage &frame) {
            ++frames;
            shown = frame.copy();
        }));
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(shown.size(), QSize(64, 32));
    EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 0)) << "the screen's background";
    EXPECT_LT(peak.GrowthMB(), 10);
}

TEST(GifSampler, DataCutShortGivesWhatWasReadAndOtherBytesNothing)
{
    const QSize screen(16, 16);
    const QByteArray whole = MakeGif(screen, kPalette, 0,
                                     {Frame(QRect(0, 0, 16, 16), 8, 1), Frame(QRect(0, 0, 16, 16), 8, 2)});
    ASSERT_FALSE(whole.isEmpty());
    const auto identity = [](QSize s) { return TGifSampler::Stretch(s, s); };
    int frames = 0;
    // Cut inside the second frame's data: the first whole, the second as far as it goes.
    EXPECT_TRUE(TGifSampler::Read(whole.left(whole.size() - 20), identity, 10, [&](const QImage &) { ++frames; }));
    EXPECT_EQ(frames, 2);
    frames = 0;
    EXPECT_TRUE(TGifSampler::Read(whole, identity, 1, [&](const QImage &) { ++frames; }));
    EXPECT_EQ(frames, 1) << "no more frames than asked for";
    for (const QByteArray &other : {QByteArray(), QByteArray("GIF89a"), QByteArray("\x89PNG\r\n\x1a\n", 8),
                                    whole.left(13)}) {
        EXPECT_FALSE(TGifSampler::Read(other, identity, 10, [](const QImage &) { ADD_FAILURE() << "a frame"; }));
    }
}

} // namespace GifSamplerTests
