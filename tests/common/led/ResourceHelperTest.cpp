/*
 * Checks the picture library: ten categories of bitmaps and animated GIFs, reached by category and
 * index, by resource name or by item name. Names are first split into numbers, which then select a
 * picture; the thumbnail tests build on the same numbering. A library folder under the home root
 * replaces the shipped one, so the test that creates one has to remove it again. Border patterns
 * are loaded separately, as one image or as four turns.
 */
#include "config/uAppPaths.h"
#include "led/uResourceHelper.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace {

TEST(PictureLibrary, CategoriesHaveTheirNamesAndCounts)
{
    // Categories 0 to 7 are library_0_0 to library_0_7 and hold stills; 8 and 9 are library_1_0
    // and library_1_1 and hold animations. Any number past these gives an empty name, no pictures
    // and no animation.
    const struct
    {
        int Category;
        const char *Name;
        int Count;
        bool Animated;
    } cases[] = {
        {0, "library_0_0", 35, false},
        {1, "library_0_1", 23, false},
        {2, "library_0_2", 33, false},
        {3, "library_0_3", 77, false},
        {4, "library_0_4", 20, false},
        {5, "library_0_5", 74, false},
        {6, "library_0_6", 167, false},
        {7, "library_0_7", 160, false},
        {8, "library_1_0", 77, true},
        {9, "library_1_1", 105, true},
        {10, "", 0, false},
        {255, "", 0, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ResourceHelper::GetCategoryName(static_cast<std::uint8_t>(c.Category)), QString::fromUtf8(c.Name));
        EXPECT_EQ(ResourceHelper::PictureCount(c.Category), c.Count) << c.Category;
        EXPECT_EQ(ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(c.Category)), c.Animated);
    }
}

TEST(PictureLibrary, ItemNamesGiveCategoryAndIndex)
{
    // A name needs exactly three parts between underscores, so two or four parts give neither
    // number. The parts are read independently: in Flowers_x_5 the category fails but the index is
    // still 5.
    const struct
    {
        const char *Name;
        // 255 stands for no category and -1 for no index.
        int Category, Index;
    } cases[] = {
        {"Flowers_3_5", 3, 5},
        {"Flowers_3", 255, -1},
        {"My_Flowers_3_5", 255, -1},
        {"图片_9_104", 9, 104},
        {"__", 255, -1},
        {"Flowers_x_5", 255, 5},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ResourceHelper::CategoryFromName(QString::fromUtf8(c.Name)), c.Category) << c.Name;
        EXPECT_EQ(ResourceHelper::IndexFromName(QString::fromUtf8(c.Name)), c.Index) << c.Name;
    }
}

TEST(PictureLibrary, PicturesAreFoundByNameAndNumber)
{
    QByteArray byIndex;
    ASSERT_EQ(ResourceHelper::LoadPicture(3, 5, byIndex), 1);
    QByteArray byName;
    // The number passed here counts from 1 while the name's last part counts from 0, so
    // library_0_3_5 goes with 6 and is the same picture as LoadPicture(3, 5).
    EXPECT_EQ(ResourceHelper::CallLoadRes(QStringLiteral("library_0_3_5"), 6, byName), 1);
    EXPECT_EQ(byName, byIndex);
    EXPECT_TRUE(byIndex.startsWith("BM"));
    QByteArray item;
    // The first part of an item name plays no role in finding the picture.
    EXPECT_TRUE(ResourceHelper::LoadPictureByName(QStringLiteral("符号_3_5"), item));
    EXPECT_EQ(item, byIndex);

    QByteArray none;
    // Refused in turn: a number that is not the name's index plus one, an index past the last of
    // 77 pictures (76), a name without an index, a group that does not exist, and a name that is
    // no library name.
    const struct
    {
        const char *Name;
        int Index;
    } refused[] = {
        {"library_0_3_5", 5},
        {"library_0_3_77", 78},
        {"library_0_3", 1},
        {"library_2_0_1", 2},
        {"../x_0_0", 1},
    };
    for (const auto &r : refused)
        EXPECT_EQ(ResourceHelper::CallLoadRes(QString::fromUtf8(r.Name), r.Index, none), 0) << r.Name;
    EXPECT_EQ(ResourceHelper::LoadPicture(10, 0, none), 0);
    // Category 0 holds 35 pictures, so 34 is its last index.
    EXPECT_EQ(ResourceHelper::LoadPicture(0, 35, none), 0);
    EXPECT_FALSE(ResourceHelper::LoadPictureByName(QStringLiteral("Flowers_3"), none));
}

TEST(PictureLibrary, EveryPictureDecodesAndAnimationsMove)
{
    for (int category = 0; category < ResourceHelper::CategoryCount; ++category)
        for (int index = 0; index < ResourceHelper::PictureCount(category); ++index) {
            QByteArray stream;
            ASSERT_EQ(ResourceHelper::LoadPicture(category, index, stream), 1) << category << "/" << index;
            QBuffer buffer(&stream);
            buffer.open(QIODevice::ReadOnly);
            // No format is given, so the reader finds it from the content and the check below
            // tests the data itself.
            QImageReader reader(&buffer);
            const bool animated = ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(category));
            EXPECT_EQ(reader.format(), animated ? QByteArray("gif") : QByteArray("bmp"));
            const QImage first = reader.read();
            ASSERT_FALSE(first.isNull()) << category << "/" << index;
            EXPECT_LE(first.width(), 128);
            EXPECT_LE(first.height(), 128);
            // Something is drawn: not one colour all over.
            bool drawn = false;
            for (int y = 0; y < first.height() && !drawn; ++y)
                for (int x = 0; x < first.width() && !drawn; ++x)
                    drawn = first.pixel(x, y) != first.pixel(0, 0);
            // An animation may start with a blank frame, so only stills must show something in
            // their first one.
            EXPECT_TRUE(drawn || animated) << category << "/" << index;
            if (animated) {
                EXPECT_GE(reader.imageCount(), 2) << category << "/" << index;
            }
        }
}

TEST(PictureLibrary, ThumbnailsCentreThePictureUnscaled)
{
    // The margins are (128 - 100) / 2 = 14 and (128 - 80) / 2 = 24, so the picture fills x 14 to
    // 113 and y 24 to 103, and the pixels just outside are black.
    QImage small(100, 80, QImage::Format_ARGB32);
    small.fill(Qt::red);
    const QImage placed = ResourceHelper::MakeThumbnail(small);
    ASSERT_EQ(placed.size(), QSize(128, 128));
    EXPECT_EQ(placed.pixel(14, 24), qRgb(255, 0, 0));
    EXPECT_EQ(placed.pixel(113, 103), qRgb(255, 0, 0));
    EXPECT_EQ(placed.pixel(13, 24), qRgb(0, 0, 0));
    EXPECT_EQ(placed.pixel(114, 103), qRgb(0, 0, 0));
    EXPECT_EQ(placed.pixel(14, 104), qRgb(0, 0, 0));

    QImage large(200, 200, QImage::Format_ARGB32);
    large.fill(Qt::black);
    QPainter painter(&large);
    // (200 - 128) / 2 = 36: the green square is exactly the part that remains, and a cut off by
    // one pixel would bring black into a corner.
    painter.fillRect(36, 36, 128, 128, Qt::green);
    painter.end();
    const QImage cut = ResourceHelper::MakeThumbnail(large);
    for (const QPoint p : {QPoint(0, 0), QPoint(127, 127), QPoint(0, 127)})
        EXPECT_EQ(cut.pixel(p), qRgb(0, 255, 0));

    QImage exact(128, 128, QImage::Format_ARGB32);
    exact.fill(Qt::blue);
    EXPECT_EQ(ResourceHelper::MakeThumbnail(exact).pixel(0, 0), qRgb(0, 0, 255));
}

TEST(PictureLibrary, ACategoryAlwaysGivesItsCountOfThumbnails)
{
    const QList<QImage> thumbnails = ResourceHelper::LoadCategoryPictures(6);
    ASSERT_EQ(thumbnails.size(), 167);
    for (const QImage &t : thumbnails)
        EXPECT_EQ(t.size(), QSize(128, 128));
    EXPECT_TRUE(ResourceHelper::LoadCategoryPictures(10).isEmpty());

    // A library in the home folder takes the shipped one's place; there, one picture is
    // damaged and one missing: their thumbnails stay blank.
    const QString home = AppPaths::HomeRoot() + QStringLiteral("/library/library_0_6");
    QDir().mkpath(home);
    const QString shipped = QStringLiteral(PAVIX_SOURCE_DATA_DIR) + QStringLiteral("/library/library_0_6");
    // The whole category is copied because the home folder replaces the shipped one; only the two
    // pictures changed below may differ.
    for (const QString &name : QDir(shipped).entryList(QDir::Files))
        QFile::copy(shipped + QLatin1Char('/') + name, home + QLatin1Char('/') + name);
    QFile damaged(home + QStringLiteral("/library_0_6_3.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Keeps the BM signature, so the file looks like a bitmap until it is decoded.
    damaged.write("BM not a picture");
    damaged.close();
    QFile::remove(home + QStringLiteral("/library_0_6_4.bmp"));
    const QList<QImage> partly = ResourceHelper::LoadCategoryPictures(6);
    // Comes before the assertions: a failing ASSERT leaves the test, and the damaged library would
    // then stay in place for later tests.
    QDir(AppPaths::HomeRoot() + QStringLiteral("/library")).removeRecursively();
    ASSERT_EQ(partly.size(), 167);
    QImage blank(128, 128, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    EXPECT_EQ(partly[3].convertToFormat(QImage::Format_ARGB32), blank);
    EXPECT_EQ(partly[4].convertToFormat(QImage::Format_ARGB32), blank);
    // The picture after the two blanks keeps its own position, so failures do not shift the list.
    EXPECT_NE(partly[5].convertToFormat(QImage::Format_ARGB32), blank);
}

TEST(PictureLibrary, BorderPatternsComeInFourTurns)
{
    const QList<TLedBitmap> turns = ResourceHelper::LoadBorderImages(3, 20, true);
    ASSERT_EQ(turns.size(), 4);
    // The first two turns lie flat, 64 wide and 3 high; the other two stand upright with the sides
    // swapped.
    EXPECT_EQ(turns[0].size(), QSize(64, 3));
    EXPECT_EQ(turns[1].size(), QSize(64, 3));
    EXPECT_EQ(turns[2].size(), QSize(3, 64));
    EXPECT_EQ(turns[3].size(), QSize(3, 64));
    // A request that matches no pattern gives an empty list, or a null bitmap from the single
    // loader.
    EXPECT_TRUE(ResourceHelper::LoadBorderImages(3, 5, true).isEmpty());
    EXPECT_TRUE(ResourceHelper::LoadBorderImage(9, 70, false).isNull());
}

} // namespace
