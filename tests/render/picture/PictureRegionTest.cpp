// The picture region's pages: every item kind laid out at the region's inner size, the
// preview stepping through items and pages, a document running upward without a seam.
#include "grid/uGridFile.h"
#include "picture/uPictureItemPages.h"
#include "picture/uPictureRegionRenderer.h"
#include "config/uAppPaths.h"
#include "regions/uPictureRegionInfo.h"
#include "uImageMaker.h"
#include "led/uResourceHelper.h"
#include "uTextException.h"
#include "office/OfficeFixtures.h"

#include <QFileInfo>

#include <QImageReader>

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

QString ProjectFile(const QString &name) { return AppPaths::ProjectFolder() + QLatin1Char('/') + name; }

// A picture written by Qt, a GIF animation and a rendered table in the project folder.
QString WritePicture(const QString &name, QSize size, QRgb colour)
{
    // The image has an alpha channel but is filled with an opaque qRgb colour, so there are no
    // see-through pixels to change what a test reads back.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // The ASSERT macros can only leave a void function, so this helper, which returns a value,
    // uses EXPECT: a failed save is reported and the name still goes back to the caller.
    EXPECT_TRUE(image.save(ProjectFile(name)));
    return name;
}

// The library's generator decides how many frames an animation has; the test reads it back.
int FrameCount(const QString &name)
{
    QImageReader reader(ProjectFile(name));
    return reader.imageCount();
}

QString CopyLibraryPicture(int category, int index, const QString &name)
{
    QByteArray bytes;
    EXPECT_EQ(ResourceHelper::LoadPicture(category, index, bytes), 1);
    // The file is closed, and so flushed, when this object goes out of scope on return; a caller
    // can read the copy straight away.
    QFile file(ProjectFile(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return name;
}

// Makes the region a test adds items to, at its outer size. The border takes three pixels on each
// side, so 128 x 38 with a border leaves 122 x 32 for a page, while without one the pages get the
// whole 128 x 32.
std::unique_ptr<TPictureRegionInfo> Region(int width, int height, bool border = false)
{
    auto region = std::make_unique<TPictureRegionInfo>(1024, 1024);
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    if (border) {
        region->GetFlashBorder().SetStyleIndex(18); // three pixels thick
        region->GetFlashBorder().SetEnabled(1);
    }
    region->SetColorMode(2);
    return region;
}

const TPictureRegionRenderer &Renderer(TPictureRegionInfo &region)
{
    // A cast to a reference throws std::bad_cast when the region has another kind of renderer, so
    // the test fails there instead of going on with a null pointer.
    return dynamic_cast<const TPictureRegionRenderer &>(*region.Renderer());
}

TEST(PictureRegion, EveryItemKindGivesPagesOfTheInnerSize)
{
    // Four rows of 20 pixels are 80, and 80 / 32 is 2.5, which the table case below expects
    // rounded up to 3 pages.
    TGridTable table(4, 2);
    for (int r = 0; r < 4; ++r)
        table.SetRowHeight(r, 20); // 80 rows: 2.5 region heights of 32
    TGridFile::Save(table, ProjectFile(QStringLiteral("vq1.cgr")));
    // A picture left by an earlier run would satisfy the check at the end of this test without
    // anything having been rendered, so it is removed first.
    QFile::remove(ProjectFile(QStringLiteral("vq1.cgr.bmp")));
    // Braced initialisers run from left to right: the animation is copied into the project folder
    // before FrameCount opens it in the same row.
    const struct
    {
        int Kind;
        QString Name;
        int Pages;
    } cases[] = {
        {rtPicture, WritePicture(QStringLiteral("wide.png"), QSize(300, 20), qRgb(255, 0, 0)), 1},
        {rtPicture, WritePicture(QStringLiteral("tiny.bmp"), QSize(3, 2), qRgb(0, 255, 0)), 1},
        {rtGif, CopyLibraryPicture(8, 70, QStringLiteral("radar.gif")), FrameCount(QStringLiteral("radar.gif"))},
        {rtSystem, QStringLiteral("动画_8_3"), 6},
        {rtSystem, QStringLiteral("符号_3_5"), 1},
        {rtGrid, QStringLiteral("vq1.cgr"), 3},
        {rtPicture, QStringLiteral("missing.png"), 1},
    };
    for (const bool border : {false, true}) {
        for (const auto &c : cases) {
            // The bordered region is six pixels taller, which keeps the inner height at 32 in both
            // rounds. The page counts in the table can therefore be shared, and only the inner
            // width differs.
            auto region = Region(128, border ? 38 : 32, border);
            ASSERT_NE(region->AddItem(c.Kind, c.Name, true, false), nullptr);
            const QSize inner(border ? 122 : 128, 32);
            const auto &pages = Renderer(*region).Pages();
            EXPECT_EQ(region->PageCount(), c.Pages) << c.Name.toStdString();
            // A missing picture still counts as one page of the region although the renderer holds
            // no bitmap for it, so the two counts are checked separately.
            EXPECT_EQ(static_cast<int>(pages.size()), c.Name == QLatin1String("missing.png") ? 0 : c.Pages);
            for (const TLedBitmap &page : pages)
                EXPECT_EQ(page.size(), inner) << c.Name.toStdString();
        }
    }
    // The table was rendered for its item when its picture was missing.
    EXPECT_TRUE(QFile::exists(ProjectFile(QStringLiteral("vq1.cgr.bmp"))));
}

TEST(PictureRegion, PicturesFromSystemPackagesKeepTheirAbsoluteNames)
{
    // LibreOffice's gallery (libreoffice-common): a still GIF and a picture as picture items.
    const QString gallery = QStringLiteral("/usr/lib/libreoffice/share/gallery/");
    const QString apples = gallery + QStringLiteral("apples.gif");
    if (!QFile::exists(apples))
        GTEST_SKIP() << "LibreOffice's gallery is not installed: pictures from system packages are NOT tested";
    auto region = Region(96, 48);
    region->AddItem(rtPicture, apples, true, false);
    EXPECT_EQ(region->GetCurrentItem()->GetFullFileName(), apples);
    // Stops the test when there is no page, because the next line indexes the first one.
    ASSERT_EQ(Renderer(*region).Pages().size(), 1u);
    EXPECT_EQ(Renderer(*region).Pages()[0].size(), QSize(96, 48));
    // The same file added as a GIF item is counted by frames, not as the single still page it gave
    // as a picture item. ImageMaker supplies the expected number, so the test does not depend on
    // what the installed file contains.
    region->AddItem(rtGif, apples, true, false);
    EXPECT_EQ(region->PageCount(), ImageMaker(96, 48, TColorFilterOptions::Disabled()).GetFrameCount(apples));
}

// With a three-pixel border, 64 x 38 leaves 58 x 32, from (3, 3) to (60, 34). The 10 x 10 picture
// must reach both of those corners, so it has been scaled up, and (1, 1) and (62, 36) lie in the
// border and stay black in the content.
TEST(PictureRegion, APageIsDrawnInsideTheBorder)
{
    auto region = Region(64, 38, true);
    region->AddItem(rtPicture, WritePicture(QStringLiteral("green.png"), QSize(10, 10), qRgb(0, 255, 0)), true, false);
    const QImage &content = region->ContentBitmap();
    EXPECT_EQ(content.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(content.pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(content.pixel(60, 34), qRgb(0, 255, 0));
    EXPECT_EQ(content.pixel(62, 36), qRgb(0, 0, 0));
}

TEST(PictureRegion, AnUnreadablePictureShowsNothingInThePreview)
{
    QFile damaged(ProjectFile(QStringLiteral("damaged.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The first four bytes match a PNG signature and the rest does not, so the file exists and
    // looks like a picture but cannot be decoded.
    damaged.write("\x89PNG not really");
    // Closed here so that the bytes are on disk before the region reads the file.
    damaged.close();
    auto region = Region(32, 16);
    region->AddItem(rtPicture, QStringLiteral("damaged.png"), true, false);
    EXPECT_TRUE(Renderer(*region).Pages().empty());
    // Making the pages directly raises the error that the renderer above turned into an empty
    // list.
    EXPECT_THROW(TPictureItemPages::Make(*region->GetCurrentItem(), 32, 16, TColorFilter::Instance().CurrentOptions(),
                                         nullptr, true),
                 TTextException);
}

TEST(PictureRegion, ThePreviewStepsThroughPagesThenItems)
{
    auto region = Region(64, 32);
    region->AddItem(rtSystem, QStringLiteral("动画_8_3"), false, false); // 6 frames
    region->AddItem(rtPicture, WritePicture(QStringLiteral("red.png"), QSize(8, 8), qRgb(255, 0, 0)), false, false);
    // Puts the preview at a known item whatever adding the two items did to the current index.
    region->SetCurrentItemIndex(0);
    std::vector<std::pair<int, int>> seen; // item, page of each frame; a null frame starts an item
    for (int step = 0; step < 10; ++step) {
        // GetNextFrame moves the preview on, so the item and page are read after it. That is why
        // the first entry expected below is page 2 and not page 1.
        const TLedBitmap frame = region->GetNextFrame();
        seen.emplace_back(region->CurrentItemIndex(), frame.isNull() ? 0 : region->CurrentPage());
    }
    // Pages count from 1, and 0 marks the null frame between items. The ten steps cover pages 2 to
    // 6 of the animation, the gap and only page of the picture, then the gap and the first two
    // pages of the animation again.
    const std::vector<std::pair<int, int>> expected{{0, 2},
                                                    {0, 3},
                                                    {0, 4},
                                                    {0, 5},
                                                    {0, 6},
                                                    {1, 0},
                                                    {1, 1},
                                                    {0, 0},
                                                    {0, 1},
                                                    {0, 2}};
    EXPECT_EQ(seen, expected);
}

// Pages of height 10 whose rows carry their page and row number in red and green.
std::vector<TLedBitmap> NumberedPages(int count)
{
    std::vector<TLedBitmap> pages;
    for (int p = 0; p < count; ++p) {
        TLedBitmap page(4, 10);
        // Red is the page plus one, which keeps the first row of the first page apart from plain
        // black. Row 3 of the second page is (2, 3, 0) and reads back as (2 - 1) * 10 + 3 = 13.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 4; ++x)
                page.setPixel(x, y, qRgb(p + 1, y, 0));
        pages.push_back(page);
    }
    return pages;
}

TEST(PictureRegion, ADocumentRunningUpwardContinuesFromItsEndToItsStart)
{
    // Three pages, four rows used on the last: 24 rows in all.
    const std::vector<TLedBitmap> joined = TPictureItemPages::JoinUpward(NumberedPages(3), 4, 4, 10);
    // Row r of the joined pages shows stream row r mod 24, until a page ends where a
    // document page ends.
    std::vector<int> rows;
    for (const TLedBitmap &page : joined)
        for (int y = 0; y < 10; ++y)
            rows.push_back((qRed(page.pixel(0, y)) - 1) * 10 + qGreen(page.pixel(0, y)));
    ASSERT_EQ(joined.size() * 10, rows.size());
    // Row 24 is the fifth row of the third joined page and must show stream row 0 again, directly
    // below row 23, with none of the six unused rows between them.
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], static_cast<int>(r % 24)) << r;
    // At most one more pass through the document and a page.
    EXPECT_GT(joined.size(), 3u);
    EXPECT_LE(joined.size(), 3u + 4u);
    // A last page used to its bottom, or not at all, is left as it is.
    EXPECT_EQ(TPictureItemPages::JoinUpward(NumberedPages(3), 10, 4, 10).size(), 3u);
    EXPECT_EQ(TPictureItemPages::JoinUpward(NumberedPages(3), 0, 4, 10).size(), 3u);
}

} // namespace

namespace {

TEST(PictureRegion, WordAndExcelItemsShowTheirOfficePages)
{
    SKIP_WITHOUT_SOFFICE();
    const QString folder = AppPaths::ProjectFolder();
    const QString docx = OfficeFixtures::MakeWithOffice(folder, QStringLiteral("letter.html"),
                                                        OfficeFixtures::NumberedParagraphs(6),
                                                        QStringLiteral("docx:MS Word 2007 XML"),
                                                        QStringLiteral("HTML (StarWriter)"));
    // The columns are separated by tabs, so the import filter options have to name the tab and not
    // a comma.
    const QString xlsx = OfficeFixtures::MakeWithOffice(folder, QStringLiteral("sheet.csv"), "A\tB\n1\t2\n",
                                                        QStringLiteral("xlsx:Calc Office Open XML"),
                                                        QStringLiteral("Text - txt - csv (StarCalc):9,34,76"));
    // An empty path means the conversion gave no file; going on would test the region with a
    // missing document.
    ASSERT_FALSE(docx.isEmpty());
    ASSERT_FALSE(xlsx.isEmpty());
    auto region = Region(128, 38, true);
    // Items name files relative to the project folder, where both documents were made, so only the
    // file name is passed.
    region->AddItem(rtWord, QFileInfo(docx).fileName(), true, false);
    EXPECT_GE(region->PageCount(), 2);
    for (const TLedBitmap &page : Renderer(*region).Pages())
        EXPECT_EQ(page.size(), QSize(122, 32));
    region->AddItem(rtExcel, QFileInfo(xlsx).fileName(), true, false);
    EXPECT_EQ(region->PageCount(), 1);
    // One page alone proves little, since a missing picture also counts as one. The handler's
    // result shows that the sheet, the second item, really was converted.
    EXPECT_THAT(region->Items().GetItem(1).OfficeHandler().LastResult(), IsOk());
}

} // namespace
