/*
 * Checks how pictures are turned into colour-filtered pages of the region's size. The broadest
 * test feeds generated pictures to ImageMaker and compares each page with a reference made by
 * QImage's stretch followed by the colour filter. The others use small pictures, many written to a
 * temporary folder, to check scaling, animation frames, paging of tall pictures, the two colour
 * modes, transparency and errors. The generated pictures depend only on their size, format and
 * translucency, so a failure can be repeated.
 */
#include "TestGif.h"
#include "uImageMaker.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace ImageMakerTests {

namespace {

const TColorFilterOptions FullColour = TColorFilterOptions::ForScreen(3, 0, 28);

// QImage takes the file format from the suffix of the name. The file lives only as long as the
// folder object, which deletes its contents when it is destroyed.
QString Save(const QTemporaryDir &folder, const QString &name, const QImage &image)
{
    QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

QString SaveBytes(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QString path = folder.filePath(name);
    QFile file(path);
    // The count is compared so that a short write fails as well. The file is closed when this
    // function returns, so the bytes are on disk before a test loads the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// Pixel (0, 0) gets colour a and direct neighbours always differ, so a sampling slip of one pixel
// along one axis shows.
QImage Checker(int width, int height, QRgb a, QRgb b)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? b : a);
    return image;
}

// Colours of every kind, a few pixels translucent where Translucent is set; written
// through the scan lines so that a 32-bit picture without alpha keeps whatever its top
// byte holds.
QImage Noise(const QSize &size, QImage::Format format, bool translucent)
{
    QImage image(size, QImage::Format_ARGB32);
    // Seeded from the size alone: the same size gives the same colours on every run and for every
    // format.
    quint32 seed = quint32(size.width() * 7919 + size.height());
    const QRgb pure[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF808080};
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // A linear congruential step; the unsigned product wraps at 32 bits, as it is meant
            // to.
            seed = seed * 1664525u + 1013904223u;
            // About a third of the pixels take one of the seven pure colours, the rest the upper
            // 24 bits of the seed as an opaque colour.
            line[x] = seed % 3 == 0 ? pure[(seed >> 8) % 7] : 0xFF000000u | (seed >> 8);
            // Roughly one pixel in 97 turns half-covering or fully clear. The colour bits stay
            // under the alpha, so a clear pixel may still hold a bright colour that must not show
            // up in the page.
            if (translucent && (seed >> 4) % 97 == 0)
                line[x] = (line[x] & 0xFFFFFF) | ((seed >> 12) % 2 ? 0x80000000u : 0u);
        }
    }
    if (format == QImage::Format_RGB32) {
        // Relabels the same bytes. A conversion could rewrite the top byte, which the loop below
        // sets to 0 in the first pixel of every second row.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        for (int y = 0; y < size.height(); y += 2)
            reinterpret_cast<QRgb *>(image.scanLine(y))[0] &= 0x00FFFFFFu; // a top byte that means nothing
        return image;
    }
    return image.convertToFormat(format);
}

// What the image maker made of a picture before it gathered the stretch itself: QImage's
// stretch, translucent pixels premultiplied over black, then the filter.
TLedBitmap StretchedThenFiltered(const QImage &image, const QSize &size, bool textMode,
                                 const TColorFilterOptions &options)
{
    // FastTransformation picks the nearest pixel without blending, so no new colours arise before
    // the filter.
    QImage scaled = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    bool translucent = scaled.hasAlphaChannel();
    // hasAlphaChannel only tells what the format can hold. For these two formats the pixels
    // decide, so an opaque ARGB32 picture skips the premultiplying step.
    if (scaled.format() == QImage::Format_ARGB32 || scaled.format() == QImage::Format_ARGB32_Premultiplied) {
        translucent = false;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                translucent = translucent || qAlpha(scaled.pixel(x, y)) != 0xFF;
    }
    if (translucent) {
        // Premultiplying scales each channel by the alpha, and reading the result as RGB32 drops
        // the alpha, which equals painting over black: 0x8000FF00 becomes a green of 128.
        scaled.convertTo(QImage::Format_ARGB32_Premultiplied);
        scaled.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return TColorFilter::ApplyColorFilter(std::move(scaled), textMode, false,
                                          textMode ? options.WithTextPalette() : options.WithPictureThreshold());
}

} // namespace

// Stretching down and up, by whole and odd factors, one axis only, past QImage's blocks of
// 2048 pixels a row, large enough to be filtered in bands at once; opaque and translucent
// pictures of every 32-bit format and of others; every colour mode: each page as it was.
TEST(ImageMaker, PagesAreThoseOfQImageStretchThenFilter)
{
    struct Case
    {
        QSize Picture, Region;
    };
    // The pairs that keep 33 columns or 13 rows stretch one axis only. Widths of 2500 and 3001 go
    // past the 2048-pixel blocks, and the last pair shrinks one axis while it enlarges the other.
    const Case cases[] = {{{4096, 1024}, {1024, 256}},
                          {{400, 100}, {203, 37}},
                          {{7, 5}, {64, 32}},
                          {{33, 17}, {33, 40}},
                          {{90, 13}, {41, 13}},
                          {{700, 3}, {2500, 4}},
                          {{4097, 3}, {3001, 5}},
                          {{640, 480}, {1100, 300}},
                          {{3, 1}, {1, 1}},
                          {{1, 1}, {5, 3}},
                          {{1000, 7}, {3, 999}}};
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32,
                                      QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888};
    const TColorFilterOptions screens[] = {FullColour, TColorFilterOptions::ForScreen(2, 0, 28),
                                           TColorFilterOptions::ForScreen(1, 0, 40), TColorFilterOptions::ForScreen(3, 2, 28)};
    int checked = 0;
    for (const Case &c : cases)
        for (const QImage::Format format : formats)
            for (const bool translucent : {false, true}) {
                // RGB32 and RGB888 hold no alpha, so they run only once. That leaves 4 opaque and
                // 2 translucent kinds of picture for each case.
                if (translucent && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
                    continue;
                const QImage picture = Noise(c.Picture, format, translucent);
                for (const TColorFilterOptions &screen : screens)
                    for (const bool textMode : {false, true}) {
                        const TLedBitmap page = ImageMaker(c.Region.width(), c.Region.height(), screen).MakeBitmap(picture, textMode);
                        const TLedBitmap before = StretchedThenFiltered(picture, c.Region, textMode, screen);
                        ASSERT_EQ(page.size(), before.size());
                        ASSERT_EQ(page.format(), before.format());
                        ASSERT_TRUE(page == before) << c.Picture.width() << "x" << c.Picture.height() << " to "
                                                    << c.Region.width() << "x" << c.Region.height() << ", format "
                                                    << format << ", translucent " << translucent << ", colour mode "
                                                    << screen.ColorMode << ", grey " << screen.GreyLevel << ", text " << textMode;
                        ++checked;
                    }
            }
    // 11 cases, 6 kinds of picture, 4 screens and 2 modes make 528 comparisons. The count fails if
    // a changed skip or list silently drops some of them.
    EXPECT_EQ(checked, 11 * 6 * 4 * 2);
}

TEST(ImageMaker, PicturesFillTheRegionWithHardPixelEdges)
{
    QTemporaryDir folder;
    struct Case
    {
        QSize Picture, Region;
    };
    const Case cases[] = {{{2, 2}, {8, 8}}, {{2, 2}, {12, 4}}, {{16, 16}, {4, 4}}, {{3, 1}, {9, 6}}};
    for (const Case &c : cases) {
        const QString path = Save(folder, QStringLiteral("p.png"), Checker(c.Picture.width(), c.Picture.height(), 0xFFFF0000, 0xFF00FF00));
        const TLedBitmap page = ImageMaker(c.Region.width(), c.Region.height(), FullColour).LoadPicture(path);
        ASSERT_EQ(page.size(), c.Region);
        // Nearest neighbour: every region pixel is the picture pixel it maps to.
        for (int y = 0; y < c.Region.height(); ++y)
            for (int x = 0; x < c.Region.width(); ++x) {
                // Integer division rounds down: from 2 to 12 columns, x = 7 gives 7 * 2 / 12 = 1,
                // the second picture column.
                const int sx = x * c.Picture.width() / c.Region.width(), sy = y * c.Picture.height() / c.Region.height();
                ASSERT_EQ(page.pixel(x, y), (sx + sy) % 2 ? 0xFF00FF00 : 0xFFFF0000) << x << "," << y;
            }
    }
}

TEST(ImageMaker, AnimationsGiveAPagePerFrameInOrder)
{
    QTemporaryDir folder;
    QList<QImage> frames;
    for (int i = 0; i < 12; ++i) {
        QImage frame(6, 3, QImage::Format_RGB32);
        frame.fill(0xFF000000);
        // The place of the red dot tells the frame: frame index 7 has it at (1, 1). The twelve
        // places differ, so swapped, lost or repeated frames show.
        frame.setPixel(i % 6, i / 6, 0xFFFF0000);
        frames << frame;
    }
    const QString gif = SaveBytes(folder, QStringLiteral("a.gif"), MakeAnimatedGif(frames));
    const ImageMaker maker(12, 6, FullColour);
    EXPECT_EQ(maker.GetFrameCount(gif), 12);
    const std::vector<TLedBitmap> pages = maker.LoadAllFrames(gif);
    ASSERT_EQ(pages.size(), 12u);
    // The pages are twice the frame size, so the dot of index 7 starts at (2, 2).
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pages[static_cast<size_t>(i)].pixel((i % 6) * 2, (i / 6) * 2), 0xFFFF0000) << i;
    // Frames are numbered from 1. Numbers 0 and 13 lie just outside the 12 frames and give a null
    // bitmap, not an error.
    EXPECT_TRUE(maker.LoadFrame(gif, 0).isNull());
    EXPECT_TRUE(maker.LoadFrame(gif, 13).isNull());
    EXPECT_EQ(maker.LoadFrame(gif, 12), pages[11]);
    const QString still = Save(folder, QStringLiteral("s.png"), Checker(2, 2, 0xFFFF0000, 0xFF000000));
    EXPECT_EQ(maker.GetFrameCount(still), 1);
    EXPECT_EQ(maker.LoadAllFrames(still).size(), 1u);
    // Bytes that cannot be decoded give an empty list here, whereas loading such a file by path
    // raises an error.
    EXPECT_TRUE(maker.GetAllFrames(QByteArray("not a picture")).empty());
}

TEST(ImageMaker, ATallPictureBecomesPagesOfTheRegionHeight)
{
    QTemporaryDir folder;
    struct Case
    {
        int PictureHeight, Pages, LastRows;
    };
    // The page count rounds up: 35 rows in pages of 10 make 4 pages, the last with 5 rows. A
    // picture lower than the region still gives one full-sized page.
    const Case cases[] = {{30, 3, 10}, {35, 4, 5}, {10, 1, 10}, {4, 1, 4}};
    for (const Case &c : cases) {
        QImage tall(20, c.PictureHeight, QImage::Format_RGB32);
        tall.fill(0xFFFF0000);
        const QString path = Save(folder, QStringLiteral("t.png"), tall);
        const std::vector<TLedBitmap> pages = ImageMaker(16, 10, FullColour).LoadPictureAsPages(path, true);
        ASSERT_EQ(static_cast<int>(pages.size()), c.Pages) << c.PictureHeight;
        const TLedBitmap &last = pages.back();
        EXPECT_EQ(last.size(), QSize(16, 10));
        // Drawn unscaled: a wider strip is cut at the right, the rows past it stay dark.
        EXPECT_EQ(last.pixel(15, c.LastRows - 1), 0xFFFF0000);
        // When the last page is full, row 10 would lie outside the bitmap, so the dark row is
        // looked for only on a part-filled page.
        if (c.LastRows < 10) {
            EXPECT_EQ(last.pixel(0, c.LastRows), 0xFF000000);
        }
    }
}

TEST(ImageMaker, TextModeUsesTheTextPaletteAndPictureModeTheThreshold)
{
    // A dull yellow: far from every palette colour for the screen's own threshold, near
    // enough for the picture threshold of 150.
    QImage dull(4, 4, QImage::Format_RGB32);
    dull.fill(qRgb(150, 140, 60));
    const TColorFilterOptions twoColour = TColorFilterOptions::ForScreen(2, 0, 28);
    const ImageMaker maker(4, 4, twoColour);
    EXPECT_EQ(maker.MakeBitmap(dull, false).pixel(1, 1), 0xFFFFFF00);
    // Text mode: drawn yellow text is matched as pure blue.
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(0xFF0000FF);
    // One maker serves both modes, as the mode is passed with each call. The same blue gives
    // yellow as text but black as a picture on this two-colour screen.
    EXPECT_EQ(maker.MakeBitmap(blue, true).pixel(1, 1), 0xFFFFFF00);
    EXPECT_EQ(maker.MakeBitmap(blue, false).pixel(1, 1), 0xFF000000);
}

TEST(ImageMaker, TransparentPartsShowTheBackground)
{
    // Clear, half-covering green, faint white and opaque white, each stretched to 2 x 2.
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0x00FF0000);
    picture.setPixel(1, 0, 0x8000FF00);
    picture.setPixel(2, 0, 0x10FFFFFF);
    picture.setPixel(3, 0, 0xFFFFFFFF);
    // Over black the half-covering green is 128 and passes the filter as full green, while white
    // at alpha 0x10 is only 16 in each channel and goes dark. The red stored under alpha 0 must
    // not appear.
    const QRgb expected[] = {0xFF000000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF};
    // Converting to premultiplied form already scales the colours, so both formats must lead to
    // the same page; scaling them a second time would darken the green.
    for (const QImage &source : {picture, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) {
        const TLedBitmap page = ImageMaker(8, 2, FullColour).MakeBitmap(source, false);
        ASSERT_EQ(page.size(), QSize(8, 2));
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(page.pixel(x, 1), expected[x / 2]) << x << " of format " << source.format();
    }
}

TEST(ImageMaker, AFileWithoutAPictureIsAnError)
{
    QTemporaryDir folder;
    const QString path = SaveBytes(folder, QStringLiteral("broken.png"), QByteArray("not a picture"));
    // Here the file exists but holds no picture; in the next check the file is not there at all.
    // Both must raise the same exception type.
    EXPECT_THROW(ImageMaker(8, 8, FullColour).LoadPicture(path), TTextException);
    EXPECT_THROW(ImageMaker(8, 8, FullColour).LoadPictureAsPages(folder.filePath(QStringLiteral("none.png")), false),
                 TTextException);
    // The signature is that of a GIF, but the data ends within the screen descriptor, so the
    // format is recognised and no frame can be read.
    const QString gif = SaveBytes(folder, QStringLiteral("broken.gif"), QByteArray("GIF89a\x10\x00"));
    EXPECT_THROW(ImageMaker(8, 8, FullColour).LoadAllFrames(gif), TTextException);
    // The in-memory variant reports the same kind of damage through an empty list and does not
    // raise.
    EXPECT_TRUE(ImageMaker(8, 8, FullColour).GetAllFrames(QByteArray("GIF89a")).empty());
}

} // namespace ImageMakerTests
