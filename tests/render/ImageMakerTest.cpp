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

QString Save(const QTemporaryDir &folder, const QString &name, const QImage &image)
{
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

QString SaveBytes(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

QImage Checker(int width, int height, QRgb a, QRgb b)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? b : a);
    return image;
}

} // namespace

TEST(ImageMaker, PicturesFillTheRegionWithHardPixelEdges)
{
    QTemporaryDir folder;
    struct Case { QSize Picture, Region; };
    const Case cases[] = {{{2, 2}, {8, 8}}, {{2, 2}, {12, 4}}, {{16, 16}, {4, 4}}, {{3, 1}, {9, 6}}};
    for (const Case &c : cases) {
        const QString path = Save(folder, QStringLiteral("p.png"), Checker(c.Picture.width(), c.Picture.height(), 0xFFFF0000, 0xFF00FF00));
        const TLedBitmap page = ImageMaker(c.Region.width(), c.Region.height(), FullColour).LoadPicture(path);
        ASSERT_EQ(page.size(), c.Region);
        // Nearest neighbour: every region pixel is the picture pixel it maps to.
        for (int y = 0; y < c.Region.height(); ++y)
            for (int x = 0; x < c.Region.width(); ++x) {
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
        frame.setPixel(i % 6, i / 6, 0xFFFF0000);
        frames << frame;
    }
    const QString gif = SaveBytes(folder, QStringLiteral("a.gif"), MakeAnimatedGif(frames));
    const ImageMaker maker(12, 6, FullColour);
    EXPECT_EQ(maker.GetFrameCount(gif), 12);
    const std::vector<TLedBitmap> pages = maker.LoadAllFrames(gif);
    ASSERT_EQ(pages.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pages[static_cast<size_t>(i)].pixel((i % 6) * 2, (i / 6) * 2), 0xFFFF0000) << i;
    EXPECT_TRUE(maker.LoadFrame(gif, 0).isNull());
    EXPECT_TRUE(maker.LoadFrame(gif, 13).isNull());
    EXPECT_EQ(maker.LoadFrame(gif, 12), pages[11]);
    const QString still = Save(folder, QStringLiteral("s.png"), Checker(2, 2, 0xFFFF0000, 0xFF000000));
    EXPECT_EQ(maker.GetFrameCount(still), 1);
    EXPECT_EQ(maker.LoadAllFrames(still).size(), 1u);
    EXPECT_TRUE(maker.GetAllFrames(QByteArray("not a picture")).empty());
}

TEST(ImageMaker, ATallPictureBecomesPagesOfTheRegionHeight)
{
    QTemporaryDir folder;
    struct Case { int PictureHeight, Pages, LastRows; };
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
    const QRgb expected[] = {0xFF000000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF};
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
    EXPECT_THROW(ImageMaker(8, 8, FullColour).LoadPicture(path), TTextException);
    EXPECT_THROW(ImageMaker(8, 8, FullColour).LoadPictureAsPages(folder.filePath(QStringLiteral("none.png")), false),
                 TTextException);
    const QString gif = SaveBytes(folder, QStringLiteral("broken.gif"), QByteArray("GIF89a\x10\x00"));
    EXPECT_THROW(ImageMaker(8, 8, FullColour).LoadAllFrames(gif), TTextException);
    EXPECT_TRUE(ImageMaker(8, 8, FullColour).GetAllFrames(QByteArray("GIF89a")).empty());
}

} // namespace ImageMakerTests
