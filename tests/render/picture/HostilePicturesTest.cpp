// Pictures and tables from other people: a file of a few hundred bytes may declare
// frames and cells of gigabytes. They are refused on what they declare, before anything
// is decoded or drawn, or rendered at the region's size; memory is measured through the
// process's own peak, not by a timer.
#include "TestGif.h"
#include "PeakMemory.h"

#include "config/uAppPaths.h"
#include "grid/uGridFile.h"
#include "picture/uPictureItemPages.h"
#include "picture/uPictureRegionRenderer.h"
#include "regions/uPictureRegionInfo.h"
#include "table/uGridRenderer.h"
#include "uImageMaker.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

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

#define SKIP_WITHOUT_PEAK(peak) \
    if (!(peak).Available()) \
    GTEST_SKIP() << "peak memory cannot be measured here (the kernel does not let a process reset its peak, or "  \
                    "a sanitizer holds freed memory back): memory bounds are NOT tested"

TEST(HostilePictures, AnimationsAreRefusedOnWhatTheyDeclare)
{
    struct Case
    {
        const char *what;
        QSize canvas;
        int frames;
    };
    // One 5000 x 5000 frame alone is 100 MB: none of them may be decoded.
    const Case cases[] = {
        {"frames of 100 MB, forty of them", {5000, 5000}, 40},
        {"one frame larger than the reader takes", {6000, 6000}, 1},
        {"more frames than pages of the region fit in memory", {16, 16}, 70000},
    };
    QTemporaryDir folder;
    const ImageMaker maker(64, 32, FullColour);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray gif = MakeSparseGif(c.canvas, c.frames);
        const QString file = WriteBytes(folder.filePath(QStringLiteral("crafted.gif")), gif);
        EXPECT_EQ(maker.GetFrameCount(file), c.frames);
        const TPeakMemory peak;
        SKIP_WITHOUT_PEAK(peak);
        try {
            maker.LoadAllFrames(file);
            ADD_FAILURE() << "decoded";
        } catch (const TTextException &e) {
            EXPECT_TRUE(e.Text().contains(file)) << e.what();
            EXPECT_TRUE(e.Text().contains(QString::number(c.frames))) << e.what();
        }
        EXPECT_THROW(maker.GetAllFrames(gif), TTextException);
        EXPECT_LT(peak.GrowthMB(), 40);
    }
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

TEST(HostilePictures, TablesRenderAtTheRegionsSizeOrAreRefused)
{
    const TGridTable table = TGridFile::FromJson(HugeTable(), QStringLiteral("huge.cgr"));
    ASSERT_LT(HugeTable().size(), 200);
    struct Case
    {
        const char *what;
        QSize region;
        bool refused;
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
