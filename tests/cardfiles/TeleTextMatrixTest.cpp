// The picture region's card pages: every item kind's pages in list order with their show
// and extent records, through the region file writer.
#include "CardFileWalker.h"
#include "grid/uGridFile.h"
#include "regionfiles/uACFBinaryFile.h"
#include "config/uAppPaths.h"
#include "uCardFileError.h"
#include "uCardSnapshot.h"
#include "uLedFactory.h"
#include "regions/uPictureRegionInfo.h"
#include "uProgramInfo.h"
#include "led/uResourceHelper.h"
#include "pages/uTeleTextMatrix.h"
#include "office/convert/uLibreOfficeConverter.h"
#include "office/uOfficeImport.h"
#include "office/OfficeFixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>

// Names of this file stay apart from those of the files it is compiled with.
namespace TeleTextMatrixTests {

namespace {

// The walker gathers its complaints in Problems instead of stopping at the first, so a failure
// prints them all, one per line.
void Walk(const QByteArray &file, const char *name)
{
    TCardFileWalker walker;
    walker.WalkFile(file, QString::fromLatin1(name));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

QString ProjectFile(const QString &name) { return AppPaths::ProjectFolder() + QLatin1Char('/') + name; }

// The file is closed when the QFile goes out of scope, so the bytes are on disk once this returns.
// A failed ASSERT leaves only this helper, not the test that called it.
void Write(const QString &name, const QByteArray &bytes)
{
    QFile file(ProjectFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One program and one picture region at the origin, filled by Add and compiled by Make. The two
// names are there for the error tests, which look for them in the message.
struct TBuild
{
    TProgramInfo Program{1024, 1024};
    std::unique_ptr<TPictureRegionInfo> Region = std::make_unique<TPictureRegionInfo>(1024, 1024);

    TBuild(int width, int height)
    {
        Program.SetName(QStringLiteral("节目1"));
        Region->SetName(QStringLiteral("图文"));
        Region->BaseInfo().SetX(0);
        Region->BaseInfo().SetY(0);
        Region->BaseInfo().SetWidth(width);
        Region->BaseInfo().SetHeight(height);
    }
    // The defaults give a still page the show bytes 2, 0, 3, 20: mode and speed go through as they
    // are, the delay of 4 is multiplied by 5.
    TRtfRegion *Add(int kind, const QString &name, int mode = 2, int speed = 3, int delay = 4)
    {
        TRtfRegion *item = Region->AddItem(kind, name, false, false);
        // AddItem gives null for a kind the region does not take, and the caller then gets that
        // null too.
        if (item) {
            item->SetDisplayModeIndex(mode);
            item->SetDisplaySpeedField(speed);
            item->SetDisplayDelayField(delay);
        }
        return item;
    }
    // Each call uses a fresh builder, so one TBuild can be changed and compiled again. Ownership
    // passes from the base pointer to the derived one through release.
    std::unique_ptr<HyperTextMatrixInfo> Make(int planes = 3)
    {
        TeleTextMatrix builder;
        TMatrixContext context;
        context.Services.BackgroundColor = TLedColor::Create(0);
        builder.SetParameters(context);
        const TRegionSubject subject(*Region, Program);
        std::unique_ptr<BinaryMatrixInfo> made = builder.Make(subject, planes, TLedRect());
        return std::unique_ptr<HyperTextMatrixInfo>(dynamic_cast<HyperTextMatrixInfo *>(made.release()));
    }
};

// Returns a copy as one array, so that a whole record is compared, and printed on failure, in a
// single check.
std::array<std::uint8_t, 8> Show(const SHOWPARADCB &record) { return record.ShowBytes; }

// Mixes item kinds that give one page, several pages or none, so that a page out of place shifts
// the records after it and shows up in the checks by index.
TEST(TeleTextMatrix, ItemsGiveTheirPagesInListOrder)
{
    QImage picture(40, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(ProjectFile(QStringLiteral("red.png"))));
    QByteArray radar; // an animation drawn by the library generator
    ASSERT_EQ(ResourceHelper::LoadPicture(8, 70, radar), 1);
    Write(QStringLiteral("radar.gif"), radar);
    const std::size_t frames = QImageReader(ProjectFile(QStringLiteral("radar.gif"))).imageCount();
    // With a single frame the test could not tell an animation from a still picture.
    ASSERT_GT(frames, 1u);
    TGridTable table(3, 2); // 60 rows: two pages of 32
    TGridFile::Save(table, ProjectFile(QStringLiteral("t.cgr")));

    TBuild build(64, 32);
    build.Add(rtPicture, QStringLiteral("red.png"));
    build.Add(rtGif, QStringLiteral("radar.gif"), 2, 5);
    build.Add(rtSystem, QStringLiteral("符号_3_5"), 9, 2, 1);
    // This file is never written. The item is added but has no picture to show, so it must leave
    // no page and no record.
    build.Add(rtPicture, QStringLiteral("deleted.png"));
    build.Add(4, QStringLiteral("film.avi")); // no such item: nothing added
    build.Add(rtGrid, QStringLiteral("t.cgr"));
    build.Region->RenderGridItems(-1);
    // The region's display speed is its current item's.
    build.Region->SetCurrentItemIndex(1);
    const auto info = build.Make();
    ASSERT_NE(info, nullptr);
    // One page for red.png, one for each frame of radar.gif, one for the library picture and two
    // for the table. The missing picture and the film add none.
    ASSERT_EQ(info->PageWords.size(), 1u + frames + 1u + 2u);
    ASSERT_EQ(info->ShowRecords.size(), info->PageWords.size());
    ASSERT_EQ(info->ShowExRecords.size(), info->PageWords.size());
    // A still page: effect, 0, speed, stay x 5; an animation frame: effect 1, speed 0 and
    // the region's speed (that of its current item) unmultiplied.
    EXPECT_EQ(Show(info->ShowRecords[0]), (std::array<std::uint8_t, 8>{2, 0, 3, 20, 0, 0, 0, 0}));
    // The 5 is the speed given to radar.gif, the item at index 1. Multiplied like a stay it would
    // read 25. The item's own mode 2 and delay 4 do not appear.
    for (std::size_t i = 1; i <= frames; ++i)
        EXPECT_EQ(Show(info->ShowRecords[i]), (std::array<std::uint8_t, 8>{1, 0, 0, 5, 0, 0, 0, 0})) << i;
    // Index frames + 1 skips red.png and the animation. The delay of 1 becomes a stay of 5.
    EXPECT_EQ(Show(info->ShowRecords[frames + 1]), (std::array<std::uint8_t, 8>{9, 0, 2, 5, 0, 0, 0, 0}));
    // The extent is the region's size even where the content is smaller, as with the 40 x 10
    // picture or the table's second page, which has 60 - 32 = 28 rows left.
    for (const SHOWPARAEXDCB &extent : info->ShowExRecords) {
        EXPECT_EQ(extent.X, 64);
        EXPECT_EQ(extent.Y, 32);
    }
    // 64 x 32 in three planes: 64 / 16 x 32 x 3 words.
    for (const TWordList &words : info->PageWords)
        EXPECT_EQ(words.size(), 384u);
    // The size stored while building must equal the one the file writer works out from the
    // finished records.
    EXPECT_EQ(info->BodySize, TeleTextACFBinaryFile::BodySizeOf(*info));
    const QByteArray file = TeleTextACFBinaryFile(*info).ToBytes();
    Walk(file, "picture region");
}

TEST(TeleTextMatrix, ALibraryItemIsFoundWhateverTheProjectFolderIsCalled)
{
    // The test home folder's name holds "_", as folders under /home often do.
    ASSERT_TRUE(AppPaths::ProjectFolder().contains(QLatin1Char('_')));
    TBuild build(32, 32);
    build.Add(rtSystem, QStringLiteral("天气_2_0"));
    // A picture item whose file is not found adds no page, so a count of one shows that the
    // library name was resolved.
    EXPECT_EQ(build.Make()->PageWords.size(), 1u);
}

// The stay takes one byte of the show record and is five times the item's delay, so 51 is the
// largest delay that fits: 51 x 5 = 255, while 52 x 5 = 260 has to be refused.
TEST(TeleTextMatrix, StaysAndSpeedsTheCardCannotHoldStopTheBuild)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(ProjectFile(QStringLiteral("g.png"))));
    TBuild build(16, 16);
    build.Add(rtPicture, QStringLiteral("g.png"), 2, 3, 51);
    EXPECT_EQ(Show(build.Make()->ShowRecords[0])[3], 255);
    build.Region->GetCurrentItem()->SetDisplayDelayField(52);
    // The exception is caught by hand because its text matters: it has to name the program, the
    // region and the limit of 255.
    try {
        build.Make();
        FAIL() << "no error";
    } catch (const ECardFileError &e) {
        const QString &text = e.Text();
        EXPECT_TRUE(text.contains(QStringLiteral("节目1")) && text.contains(QStringLiteral("图文"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("255"))) << text.toStdString();
    }
}

TEST(TeleTextMatrix, APictureThatCannotBeReadStopsTheBuildNamingIt)
{
    // Both files exist and start with the right signature, but nothing after it can be decoded.
    // This is a different case from a missing file, which gives no page and no error.
    Write(QStringLiteral("broken.png"), "\x89PNG but broken");
    Write(QStringLiteral("broken.gif"), "GIF89a but broken");
    const struct
    {
        int Kind;
        const char *Name;
    } cases[] = {{rtPicture, "broken.png"}, {rtGif, "broken.gif"}};
    for (const auto &c : cases) {
        TBuild build(16, 16);
        build.Add(c.Kind, QString::fromLatin1(c.Name));
        try {
            build.Make();
            // ADD_FAILURE lets the loop go on to the next kind, where FAIL would leave the test.
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const ECardFileError &e) {
            EXPECT_TRUE(e.Text().contains(QString::fromLatin1(c.Name))) << e.Text().toStdString();
            EXPECT_TRUE(e.Text().contains(QStringLiteral("图文"))) << e.Text().toStdString();
        }
    }
}

TEST(TeleTextMatrix, ARegionWithoutPagesHasTheFixedHeadAndBorderOnly)
{
    TBuild build(16, 16);
    // The file does not exist, so the region has an item but no page. The build must still return
    // a record set that can be written and walked.
    build.Add(rtPicture, QStringLiteral("nothing-here.png"));
    const auto info = build.Make();
    EXPECT_TRUE(info->PageWords.empty());
    EXPECT_EQ(info->BodySize, 34);
    Walk(TeleTextACFBinaryFile(*info).ToBytes(), "no pages");
}

} // namespace

namespace {

// The same five paragraphs are added twice, once as ordinary pages and once running upward. Five
// lines do not fit into 24 rows, so each copy takes at least two pages and has a last page of its
// own to check.
TEST(TeleTextMatrix, DocumentPagesEndWithTheUsedHeightOfTheirLastPage)
{
    Write(QStringLiteral("lines.rtf"),
          "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 One\\par Two\\par Three\\par Four\\par Five\\par}");
    TBuild build(64, 24);
    build.Add(rtRtf, QStringLiteral("lines.rtf"), 2, 3, 4);
    TRtfRegion *up = build.Add(rtRtf, QStringLiteral("lines.rtf"), 5, 3, 4);
    up->SetContinuousTop(true);
    const auto info = build.Make();
    const std::size_t half = info->PageWords.size() / 2;
    ASSERT_GE(half, 2u);
    // The halving rounds down, so an odd total fails here: 5 pages would give 2 x 2 = 4. Both
    // copies must break into the same number of pages for the indexes below to hold.
    ASSERT_EQ(info->PageWords.size(), 2 * half);
    for (std::size_t i = 0; i < 2 * half; ++i) {
        // The last page of the first copy is at half - 1, that of the second at 2 x half - 1.
        const bool last = i + 1 == half || i + 1 == 2 * half;
        EXPECT_EQ(info->ShowExRecords[i].X, 64);
        if (last) {
            EXPECT_GT(info->ShowExRecords[i].Y, 0) << i;
            EXPECT_LE(info->ShowExRecords[i].Y, 24) << i;
        } else {
            EXPECT_EQ(info->ShowExRecords[i].Y, 24) << i;
        }
    }
    // Running upward: effect 52 and no stay.
    EXPECT_EQ(Show(info->ShowRecords[0]), (std::array<std::uint8_t, 8>{2, 0, 3, 20, 0, 0, 0, 0}));
    // The item asked for mode 5 and delay 4. Running upward replaces the mode by 52 and drops the
    // stay, which would have been 20; only the speed of 3 is kept.
    EXPECT_EQ(Show(info->ShowRecords[half]), (std::array<std::uint8_t, 8>{52, 0, 3, 0, 0, 0, 0, 0}));
    Walk(TeleTextACFBinaryFile(*info).ToBytes(), "documents");
}

TEST(TeleTextMatrix, AnOfficeDocumentThatCannotBeConvertedStopsTheBuild)
{
    Write(QStringLiteral("report.docx"), "not a document at all");
    // The importer is one object shared by the whole process, so its converter is kept here and
    // put back at the end; otherwise later tests would run with a path that leads nowhere.
    const auto previous = TOfficeImport::Instance().Converter();
    TOfficeImport::Instance().SetConverter(
        std::make_shared<TLibreOfficeConverter>(AppPaths::HomeRoot() + QStringLiteral("/no/soffice")));
    TBuild build(64, 24);
    build.Add(rtWord, QStringLiteral("report.docx"));
    try {
        build.Make();
        // Does not return, so the converter is still restored when no error comes.
        ADD_FAILURE() << "no error";
    } catch (const ECardFileError &e) {
        EXPECT_EQ(e.Text(), TOfficeImport::UnavailableMessage());
    }
    TOfficeImport::Instance().SetConverter(previous);
}

} // namespace

namespace {

TEST(TeleTextMatrix, WordPagesGoIntoTheRegionFile)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = OfficeFixtures::MakeWithOffice(AppPaths::ProjectFolder(), QStringLiteral("memo.html"),
                                                        OfficeFixtures::NumberedParagraphs(6),
                                                        QStringLiteral("docx:MS Word 2007 XML"),
                                                        QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    TBuild build(128, 32);
    // Only the file name is given, because items are looked up in the project folder, where the
    // document was made.
    build.Add(rtWord, QFileInfo(docx).fileName());
    const auto info = build.Make(1);
    ASSERT_GE(info->PageWords.size(), 2u);
    // Office pages are full pages: the last one's extent is the page height too.
    for (const SHOWPARAEXDCB &extent : info->ShowExRecords)
        EXPECT_EQ(extent.Y, 32);
    // One plane this time: 128 / 16 = 8 words a row, times 32 rows, is 256.
    for (const TWordList &words : info->PageWords)
        EXPECT_EQ(words.size(), 128u / 16 * 32);
    Walk(TeleTextACFBinaryFile(*info).ToBytes(), "word");
}

} // namespace

} // namespace TeleTextMatrixTests
