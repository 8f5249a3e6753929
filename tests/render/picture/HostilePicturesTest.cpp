// Pictures and tables from other people: a file of a few hundred bytes may declare
// frames and cells of gigabytes. They are refused on what they declare, before anything
// is decoded or drawn, or rendered at the region's size; memory is measured through the
// process's own peak, not by a timer.
#include "TestDataPaths.h"
#include "TestGif.h"
#include "TestPng.h"
#include "PeakMemory.h"

#include "config/uAppPaths.h"
#include "grid/uGridFile.h"
#include "picture/uPictureItemPages.h"
#include "picture/uPictureRegionRenderer.h"
#include "regions/uPictureRegionInfo.h"
#include "table/uGridRenderer.h"
#include "led/uPictureLoader.h"
#include "uImageMaker.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace HostilePicturesTests {

namespace {

const TColorFilterOptions FullColour = TColorFilterOptions::ForScreen(3, 0, 28);

QString WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// A table file of 159 bytes: eight columns and eight rows of 4096 pixels each, a
// 32768 x 32768 picture.
QByteArray HugeTable()
{
    return QByteArrayLiteral("{\"format\":\"pavix-table\",\"version\":1,"
                             "\"columnWidths\":[4096,4096,4096,4096,4096,4096,4096,4096],"
                             "\"rowHeights\":[4096,4096,4096,4096,4096,4096,4096,4096],\"cells\":[]}");
}

#define SKIP_WITHOUT_PEAK(peak)                                                                                  \
    if (!(peak).Available())                                                                                     \
    GTEST_SKIP() << "peak memory cannot be measured here (the kernel does not let a process reset its peak, or " \
                    "a sanitizer holds freed memory back): memory bounds are NOT tested"

TEST(HostilePictures, AnimationsAreRefusedOnWhatTheyDeclare)
{
    struct Case
    {
        const char *what = nullptr;
        QSize canvas;
        int frames = 0;
        bool delays = false;
    };
    // One 5000 x 5000 frame alone is 100 MB: none of them may be decoded.
    const Case cases[] = {
        {"frames of 100 MB, forty of them", {5000, 5000}, 40, true},
        {"one frame larger than the reader takes", {6000, 6000}, 1, true},
        {"more frames than pages of the region fit in memory", {16, 16}, 70000, true},
        // Pages of 64 x 32 at four bytes a pixel: 512 MB kept, and every frame decoded.
        {"65,535 frames of one pixel in 983 KB", {1, 1}, 65535, false},
    };
    QTemporaryDir folder;
    const ImageMaker maker(64, 32, FullColour);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray gif = MakeSparseGif(c.canvas, c.frames, c.delays);
        // The one without delays is the file of under a megabyte.
        EXPECT_TRUE(c.delays || gif.size() < (1 << 20)) << gif.size();
        const QString file = WriteBytes(folder.filePath(QStringLiteral("crafted.gif")), gif);
        EXPECT_EQ(maker.GetFrameCount(file), c.frames);
        const TPeakMemory peak;
        SKIP_WITHOUT_PEAK(peak);
        try {
            maker.LoadAllFrames(file);
            ADD_FAILURE() << "decoded";
        } catch (const TTextException &e) {
            EXPECT_TRUE(e.Text().contains(file)) << e.what();
            // A still picture is told by its size alone.
            if (c.frames > 1) {
                EXPECT_TRUE(e.Text().contains(QString::number(c.frames))) << e.what();
            }
        }
        EXPECT_THROW(maker.GetAllFrames(gif), TTextException);
        EXPECT_LT(peak.GrowthMB(), 40);
    }
    // However small the region, the card counts a region's pages in 16 bits.
    const QString many = WriteBytes(folder.filePath(QStringLiteral("many.gif")), MakeSparseGif({1, 1}, 65536, false));
    EXPECT_THROW(ImageMaker(8, 4, FullColour).LoadAllFrames(many), TTextException);
    if (QImageReader::supportedImageFormats().contains("gif")) {
        // A still picture larger than the reader takes is named as too large.
        const QString still = WriteBytes(folder.filePath(QStringLiteral("still.gif")), MakeSparseGif({9000, 9000}, 1));
        EXPECT_THROW(maker.LoadPicture(still), TTextException);
    }
}

TEST(HostilePictures, AnimationsOnALargeCanvasAreShrunkFrameByFrame)
{
    // Twelve frames of 12 MB each: kept before they were shrunk they took 144 MB.
    QTemporaryDir folder;
    const QString file = WriteBytes(folder.filePath(QStringLiteral("large.gif")), MakeSparseGif({2500, 1200}, 12));
    const TPeakMemory peak;
    SKIP_WITHOUT_PEAK(peak);
    const std::vector<TLedBitmap> pages = ImageMaker(64, 32, FullColour).LoadAllFrames(file);
    ASSERT_EQ(pages.size(), 12u);
    EXPECT_EQ(pages.front().size(), QSize(64, 32));
    EXPECT_LT(peak.GrowthMB(), 80);
}

QByteArray HostileFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a picture item of Kind made of File in a 64 x 32 region of full colour.
std::vector<TLedBitmap> HostileItemPages(int kind, const QString &file)
{
    TPictureRegionInfo region(1024, 1024);
    region.BaseInfo().SetWidth(64);
    region.BaseInfo().SetHeight(32);
    region.SetColorMode(2);
    TRtfRegion *item = region.AddItem(kind, file, false, false);
    EXPECT_NE(item, nullptr);
    return item ? TPictureItemPages::Make(*item, 64, 32, FullColour, nullptr, false).Pages : std::vector<TLedBitmap>();
}

// Small files of large pictures: whatever they declare, one of them costs at most what its
// decoded frame at the reader's limit does, never a second copy of it, and a picture the
// reader can decode smaller comes at the size it is shown at. The halves of the PNGs are
// red and blue, and stay so on the page.
TEST(HostilePictures, AStillPictureCostsWhatIsShownNotWhatItDeclares)
{
    struct Case
    {
        const char *What;
        QByteArray Bytes;
        bool Halves;
        bool AnimationRefused; // its frames are more than are decoded
    };
    const Case cases[] = {
        {"62 bytes of GIF declaring 5792 x 5792", MakeSparseGif({5792, 5792}, 1), false, false},
        {"the 959-byte GIF of forty frames on a 5000 x 5000 canvas",
         HostileFileBytes(QStringLiteral(PAVIX_FUZZ_DATA_DIR "/picture/large-canvas.gif")), false, true},
        {"a PNG of 5800 x 5700 at 8 bits a channel", TestLargePng({5800, 5700}, 8, 0xFFFF0000, 0xFF0000FF), true, false},
        {"a PNG of 4000 x 4000 at 16 bits a channel", TestLargePng({4000, 4000}, 16, 0xFFFF0000, 0xFF0000FF), true,
         false},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_GT(c.Bytes.size(), 0);
        ASSERT_LT(c.Bytes.size(), 1 << 20);
        const QString file = WriteBytes(folder.filePath(QStringLiteral("hostile.picture")), c.Bytes);
        for (const int kind : {int(rtPicture), int(rtGif)}) {
            SCOPED_TRACE(kind == rtPicture ? "a picture item" : "an animation item");
            const TPeakMemory peak;
            SKIP_WITHOUT_PEAK(peak);
            if (kind == rtGif && c.AnimationRefused) {
                EXPECT_THROW(HostileItemPages(kind, file), TTextException);
                EXPECT_LT(peak.GrowthMB(), 40);
                continue;
            }
            const std::vector<TLedBitmap> pages = HostileItemPages(kind, file);
            const qint64 growth = peak.GrowthMB();
            EXPECT_LT(growth, 256);
            std::printf("    %s, %s: %lld MB\n", c.What, kind == rtPicture ? "picture" : "animation",
                        static_cast<long long>(growth));
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pages.front().size(), QSize(64, 32));
            if (c.Halves) {
                EXPECT_EQ(pages.front().pixel(2, 16) & 0xFFFFFF, 0xFF0000u) << std::hex << pages.front().pixel(2, 16);
                EXPECT_EQ(pages.front().pixel(61, 16) & 0xFFFFFF, 0x0000FFu) << std::hex << pages.front().pixel(61, 16);
            }
        }
    }
}

// A table item's rendering is a file the project names: whatever picture lies there, it
// is refused on its shape or cut into pages without costing more than they do.
TEST(HostilePictures, ATableItemNamingABombIsCutIntoPagesOrRefused)
{
    struct Case
    {
        const char *What;
        QByteArray Bytes;
        int Pages; // 0: refused
    };
    const Case cases[] = {
        {"62 bytes of GIF declaring 5792 x 5792", MakeSparseGif({5792, 5792}, 1), 181},
        {"the 959-byte GIF of forty frames on a 5000 x 5000 canvas",
         HostileFileBytes(QStringLiteral(PAVIX_FUZZ_DATA_DIR "/picture/large-canvas.gif")), 157},
        {"a PNG of 5792 x 5792 at 8 bits a channel", TestLargePng({5792, 5792}, 8, 0xFFFF0000, 0xFF0000FF), 181},
        {"a GIF of 40000 x 40000", MakeSparseGif({40000, 40000}, 1), 0},
        {"a PNG of 4500 x 4500 at 16 bits a channel", TestLargePng({4500, 4500}, 16, 0xFFFF0000, 0xFF0000FF), 0},
    };
    TPictureRegionInfo region(1024, 1024);
    region.BaseInfo().SetWidth(64);
    region.BaseInfo().SetHeight(32);
    region.SetColorMode(2);
    TRtfRegion *item = region.AddItem(rtGrid, QStringLiteral("hostile.cgr"), false, false);
    ASSERT_NE(item, nullptr);
    const QString rendering = item->GetBitmapFileName();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_GT(c.Bytes.size(), 0);
        ASSERT_LT(c.Bytes.size(), 1 << 20);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(rendering).path()));
        WriteBytes(rendering, c.Bytes);
        const auto pagesOf = [&] { return TPictureItemPages::Make(*item, 64, 32, FullColour, nullptr, false).Pages; };
        const TPeakMemory peak;
        SKIP_WITHOUT_PEAK(peak);
        if (c.Pages == 0) {
            EXPECT_THROW(pagesOf(), TTextException);
            EXPECT_LT(peak.GrowthMB(), 40);
            continue;
        }
        const std::vector<TLedBitmap> pages = pagesOf();
        const qint64 growth = peak.GrowthMB();
        std::printf("    %s, table: %lld MB\n", c.What, static_cast<long long>(growth));
        EXPECT_LT(growth, 192);
        ASSERT_EQ(static_cast<int>(pages.size()), c.Pages);
        EXPECT_EQ(pages.back().size(), QSize(64, 32));
    }
    QFile::remove(rendering);
}

TEST(HostilePictures, A16BitPictureLargerThanTheReaderTakesIsNamedTooLarge)
{
    // 4500 x 4500 is 81 MB at four bytes a pixel, but the reader decodes 16 bits a channel
    // at eight and refuses it: it is too large, not an invalid picture.
    QTemporaryDir folder;
    const QString file = WriteBytes(folder.filePath(QStringLiteral("deep.png")),
                                    TestLargePng({4500, 4500}, 16, 0xFFFF0000, 0xFF0000FF));
    const TPeakMemory peak;
    SKIP_WITHOUT_PEAK(peak);
    try {
        ImageMaker(64, 32, FullColour).LoadPicture(file);
        ADD_FAILURE() << "decoded";
    } catch (const TTextException &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("4500"))) << e.what();
        EXPECT_FALSE(e.Text().contains(InvalidPictureText())) << e.what();
    }
    EXPECT_LT(peak.GrowthMB(), 40);
}

// How a still picture became its page before pictures were decoded at the size shown:
// decoded whole, converted, then stretched.
TLedBitmap HostileWholeDecodedPage(const QString &file, const ImageMaker &maker)
{
    return maker.MakeBitmap(TLedBitmap(QImage(file)), false);
}

QString HostileSaved(const QString &path, const QImage &image, const char *format)
{
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
}

// Pictures within what is decoded whole show the pixels they always did, in every format
// the reader gives back, shrunk and enlarged.
TEST(HostilePictures, PicturesDecodedWholeShowTheSamePixelsAsBefore)
{
    QImage gradient(300, 120, QImage::Format_ARGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgba(x * 255 / 299, y * 2, (x ^ y) & 0xFF, (x * 7 + y) & 0xFF));
    const QImage opaque = gradient.convertToFormat(QImage::Format_RGB32);
    QTemporaryDir folder;
    const QString files[] = {
        HostileSaved(folder.filePath(QStringLiteral("alpha.png")), gradient, "PNG"),
        HostileSaved(folder.filePath(QStringLiteral("opaque.png")), opaque, "PNG"),
        HostileSaved(folder.filePath(QStringLiteral("indexed.png")),
                     opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "PNG"),
        HostileSaved(folder.filePath(QStringLiteral("photo.jpg")), opaque, "JPEG"),
        HostileSaved(folder.filePath(QStringLiteral("plain.bmp")), opaque, "BMP"),
        HostileSaved(folder.filePath(QStringLiteral("small.png")), opaque.copy(0, 0, 20, 10), "PNG"),
        WriteBytes(folder.filePath(QStringLiteral("still.gif")), MakeAnimatedGif({opaque.copy(0, 0, 40, 20)})),
    };
    for (const QSize region : {QSize(64, 32), QSize(512, 200)}) {
        const ImageMaker maker(region.width(), region.height(), FullColour);
        for (const QString &file : files) {
            SCOPED_TRACE(QString(file + QStringLiteral(" at %1 x %2").arg(region.width()).arg(region.height())).toStdString());
            const TLedBitmap before = HostileWholeDecodedPage(file, maker);
            ASSERT_FALSE(before.isNull());
            EXPECT_EQ(maker.LoadPicture(file), before);
        }
    }
}

TEST(HostilePictures, TablesRenderAtTheRegionsSizeOrAreRefused)
{
    const TGridTable table = TGridFile::FromJson(HugeTable(), QStringLiteral("huge.cgr"));
    ASSERT_LT(HugeTable().size(), 200);
    struct Case
    {
        const char *what = nullptr;
        QSize region;
        bool refused = false;
    };
    const Case cases[] = {
        {"a narrow region: cut to its width", {128, 64}, false},
        {"a wide region: pages of it would be more than a picture reader takes", {4096, 64}, true},
        {"no region (the editor's whole picture)", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TPeakMemory peak;
        SKIP_WITHOUT_PEAK(peak);
        if (c.refused) {
            EXPECT_THROW(TGridRenderer::Render(table, 2, c.region), TTextException);
            EXPECT_LT(peak.GrowthMB(), 20);
        } else {
            const TLedBitmap picture = TGridRenderer::Render(table, 2, c.region);
            EXPECT_EQ(picture.size(), QSize(128, 32768));
            EXPECT_LT(peak.GrowthMB(), 60);
        }
    }
}

TEST(HostilePictures, ATableRenderingIsWrittenOnlyInsideTheProjectFolder)
{
    // A crafted project names a table file in a folder outside the project folder; its
    // rendering used to be written beside it.
    QTemporaryDir outside;
    const QString project = AppPaths::ProjectFolder();
    ASSERT_TRUE(QDir().mkpath(project));
    TGridTable table(1, 2); // one page of the region
    const QString names[] = {
        outside.filePath(QStringLiteral("item.cgr")),
        QDir(project).relativeFilePath(outside.filePath(QStringLiteral("relative.cgr"))), // "../../.."
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        TPictureRegionInfo region(1024, 1024);
        region.BaseInfo().SetWidth(64);
        region.BaseInfo().SetHeight(32);
        region.SetColorMode(2);
        TRtfRegion *item = region.AddItem(rtGrid, name, false, false);
        ASSERT_NE(item, nullptr);
        TGridFile::Save(table, item->GetFullFileName());
        ASSERT_FALSE(item->GetFullFileName().startsWith(project + QLatin1Char('/')));
        region.UpdateContent();
        EXPECT_TRUE(item->GetBitmapFileName().startsWith(project + QLatin1Char('/')));
        EXPECT_TRUE(QFile::exists(item->GetBitmapFileName()));
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{QFileInfo(item->GetFullFileName()).fileName()})
            << "something was written outside the project folder";
        EXPECT_EQ(region.PageCount(), 1);
        QFile::remove(item->GetFullFileName());
        QFile::remove(item->GetBitmapFileName());
    }
}

} // namespace

} // namespace HostilePicturesTests
