/*
 * These tests save projects with TProjectHandler, open them through a second Tdm, and compare the
 * result with what went in, as objects by the fixture's comparisons and as raw table rows. The
 * same path is then run with faults in it: a region that throws while it is written, a folder that
 * cannot be made or written, a file that is no database. After a fault, the former file, the open
 * project and the Tdm must stand as before. The remaining tests cover change events, clones and
 * the files that picture items own. Those files lie in the shared AppPaths::ProjectFolder(), so
 * leftovers there can reach from one test into the next.
 */
#include "ProjectFixture.h"

#include "config/uAppPaths.h"
#include "uDm.h"
#include "uProjectHandler.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Names of this file stay apart from those of the files it is compiled with.
namespace ProjectHandlerTests {

namespace {

using TestFiles::Bytes;

// The table name is put into the text in brackets, since SQL cannot bind an identifier as a value.
// An aggregate without grouping gives one row even for an empty table, so the result of Step need
// not be looked at.
int CountRows(const Tdm &db, const char *table)
{
    TSqlStatement q = db.Prepare(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table)));
    q.Step();
    return q.Int(0);
}

// A text region whose row write fails, as a full disk or a lost file would.
class TFailingRegion : public TTextRegionInfo
{
public:
    TFailingRegion() : TTextRegionInfo(64, 256) {}
    void SaveToDb(const Tdm &db, int id) const override
    {
        // The base class writes its rows first, so the error comes when part of the save is
        // already written, not before it starts.
        TTextRegionInfo::SaveToDb(db, id);
        throw TSqlError(QStringLiteral("disk full"));
    }
};

// Each test gets a new folder and a new Tdm. Members are destroyed in reverse order, so db goes
// before dir deletes the folder that holds its file.
class ProjectHandlerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    Tdm db;
    QString File(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(ProjectHandlerTest, SavedProjectOpensWithEveryField)
{
    TLedFactoryList saved;
    fixture::MakeProject(saved);
    // Save also moves db onto the file it wrote, which is why the next two checks can ask db for
    // its path and its rows.
    TProjectHandler::Instance().Save(db, saved, File("a.qdp"));
    EXPECT_EQ(db.DatabaseFile(), QFileInfo(File("a.qdp")).absoluteFilePath());
    EXPECT_EQ(CountRows(db, "ScreenInfo"), 3);

    // A second Tdm and an empty list make sure that what is compared comes from the file and not
    // from the state left in db or saved.
    Tdm other;
    TLedFactoryList opened;
    const TReadReport report = TProjectHandler::Instance().Load(other, opened, File("a.qdp"));
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    // The loop below indexes opened by the count of saved, so a shorter list has to end the test
    // here.
    ASSERT_EQ(opened.Count(), saved.Count());
    for (int i = 0; i < saved.Count(); ++i) {
        SCOPED_TRACE(i);
        fixture::ExpectSameScreen(saved.GetItem(i), opened.GetItem(i));
        EXPECT_EQ(opened.GetItem(i).Id(), i) << "screens come back in save order, each with its place as id";
    }
    // The manual drive values were saved as manual.
    EXPECT_FALSE(opened.GetItem(0).MonitorInfo().UseAutoDotFrequency());
    EXPECT_EQ(opened.GetItem(0).MonitorInfo().GetDotFrequency(), 5);
    EXPECT_EQ(opened.GetItem(0).MonitorInfo().GetLineBlanking(), 70);
    // Item files inside the project folder are stored relative to it.
    const auto &picture = static_cast<const TPictureRegionInfo &>(opened.GetItem(0).Programs().GetItem(0).Regions().GetItem(1));
    // Region 1 of the fixture's first program has to be a picture region, as the static_cast above
    // does not check it. The first item comes back under the project folder, while the second,
    // which lies elsewhere, keeps its absolute path.
    EXPECT_EQ(picture.Items().GetItem(0).GetFullFileName(), AppPaths::ProjectFolder() + QStringLiteral("/notes1.rtf"));
    EXPECT_EQ(picture.Items().GetItem(1).GetFullFileName(), QStringLiteral("/srv/pictures/p1.png"));
}

// Every row of every table, as the file holds it: table, then each column's type and value.
QStringList AllRows(const QString &file)
{
    // Sorting by table name and then by ID makes the list independent of where the rows lie in the
    // file, so two files can be compared entry by entry. This needs an ID column in each table.
    // Values are written as hex of their bytes so that no text conversion can hide a difference,
    // and NULL is spelled out because an empty value leaves nothing after the equals sign.
    Tdm db;
    db.OpenDatabaseFile(file);
    QStringList rows;
    TSqlStatement tables = db.Prepare(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    while (tables.Step()) {
        const QString table = tables.Text(0);
        TSqlStatement all = db.Prepare(QStringLiteral("select * from [%1] order by ID").arg(table));
        while (all.Step()) {
            QString row = table;
            for (int c = 0; c < all.ColumnCount(); ++c) {
                row += QLatin1Char('|') + all.ColumnName(c) + QLatin1Char('=');
                row += all.IsNull(c) ? QStringLiteral("NULL") : QString::fromLatin1(all.Blob(c).toHex());
            }
            rows << row;
        }
    }
    return rows;
}

// An opened project holds every stored field as the file has it: written out again, it
// makes the same rows, field for field. Several screens and programs with every region kind,
// also where rows in the middle of the tables are missing (each such row is reported, and
// every other row is read).
TEST_F(ProjectHandlerTest, OpenedProjectWritesBackEveryRowAsStored)
{
    TLedFactoryList saved;
    fixture::MakeProject(saved);
    // With the fixture's three screens this makes six, so that the tables have enough rows for
    // gaps in the middle.
    for (int extra = 0; extra < 3; ++extra)
        saved.Add(fixture::MakeScreen(10 + extra));
    const QString original = File("rows.qdp");
    TProjectHandler::Instance().Save(db, saved, original);
    db.Close();
    const QStringList stored = AllRows(original);
    // Two empty lists would also compare equal, so the test first makes sure that there is plenty
    // to compare.
    ASSERT_GT(stored.size(), 200);

    // Reads with one Tdm and writes with another, so the new file can hold only what went through
    // the object list. The report of the load is handed back for the caller to judge.
    const auto reopenAndWrite = [&](const QString &from, const QString &to) {
        Tdm reader;
        TLedFactoryList opened;
        TReadReport report = TProjectHandler::Instance().Load(reader, opened, from);
        Tdm writer;
        TProjectHandler::Instance().Save(writer, opened, to);
        return report;
    };
    const TReadReport report = reopenAndWrite(original, File("again.qdp"));
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    EXPECT_EQ(AllRows(File("again.qdp")), stored);

    // Rows gone from the middle of the border, display and region-parameter tables.
    const QString holed = File("holed.qdp");
    QFile::copy(original, holed);
    {
        // The inner block ends the editing Tdm before the file is opened again by the lambda.
        Tdm edit;
        edit.OpenDatabaseFile(holed);
        for (const char *table : {"FlashBorderInfo", "RegionDisplayInfo", "ClockRegionParams"}) {
            // Offset 3 picks the fourth row by ID, so rows remain before the gap. The single arg
            // call fills both places marked %1. One row goes from each of three tables, which
            // makes three gaps.
            TSqlStatement gone = edit.Prepare(QStringLiteral("delete from [%1] where ID = (select ID from [%1] order by ID limit 1 offset 3)").arg(QLatin1String(table)));
            gone.Execute();
        }
    }
    const TReadReport holes = reopenAndWrite(holed, File("holed-again.qdp"));
    // One message is expected for each deleted row. The phrase searched for is Chinese, so the
    // count depends on the report being in that language.
    EXPECT_EQ(holes.Text().count(QStringLiteral("没有 ID 为")), 3) << holes.Text().toStdString();
    // Apart from the rows in place of the missing ones (defaults), every row is as stored.
    const QStringList rewritten = AllRows(File("holed-again.qdp"));
    // Rows are compared by position below. That works only if each gap was filled by a default
    // row; a row left out would shift all later ones and make the index run past the end.
    ASSERT_EQ(rewritten.size(), stored.size());
    int differing = 0;
    for (int i = 0; i < stored.size(); ++i)
        differing += rewritten[i] != stored[i] ? 1 : 0;
    // Both bounds together ask for exactly three. More would mean that a gap disturbed its
    // neighbours, fewer that a deleted row came back unnoticed.
    EXPECT_GE(differing, 3);
    EXPECT_LE(differing, 3);

    // Rows stored in another order than they are read in: the programs' regions interleave,
    // and the region names come in descending ID order. The same project comes back.
    const QString shuffled = File("shuffled.qdp");
    QFile::copy(original, shuffled);
    {
        Tdm edit;
        edit.OpenDatabaseFile(shuffled);
        // The first update moves the IDs out of the way, so the numbers given by the second cannot
        // collide with old ones. The second gives each region its rank within its program times
        // 1000 plus the program's ID: the first two regions of a program 2 get 2 and 1002, with
        // the first region of a program 3 between them at 3. Order within a program is kept. The
        // last two negate an ID and the reference to it together, so the link still holds.
        for (const char *sql :
             {"update RegionInfo set ID = ID + 100000",
              "update RegionInfo set ID = (select count(*) from RegionInfo r where r.ProgramId = RegionInfo.ProgramId "
              "and r.ID < RegionInfo.ID) * 1000 + ProgramId",
              "update RegionBaseInfo set ID = -ID", "update RegionParams set BaseInfoId = -BaseInfoId"})
            edit.Execute(QLatin1String(sql));
    }
    const TReadReport reordered = reopenAndWrite(shuffled, File("shuffled-again.qdp"));
    EXPECT_TRUE(reordered.IsEmpty()) << reordered.Text().toStdString();
    // Equality with the first file also shows that a save numbers rows anew by their place, as the
    // altered IDs are gone.
    EXPECT_EQ(AllRows(File("shuffled-again.qdp")), stored);
}

TEST_F(ProjectHandlerTest, EveryChangeMarksTheProject)
{
    int changes = 0; // before the list: it raises its events while it is destroyed too
    TLedFactoryList screens;
    fixture::MakeProject(screens);
    // The handler is set after the project is built, so building it is not counted. It sits on the
    // outermost list, so an edit deep inside a region has to be passed up through program and
    // screen to be seen.
    screens.SetOnChanged([&](const void *) { ++changes; });
    TProgramInfo &program = screens.GetItem(0).Programs().GetItem(0);
    TRegionInfo &region = program.Regions().GetItem(0);

    // Each edit has to give a value other than the fixture's, since setting an equal one raises
    // nothing. The removal stands last because the edits before it reach regions by index and
    // through references.
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"align right (clamped)", [&] { region.AlignRight(); }},
        {"align bottom (clamped)", [&] { region.AlignBottom(); }},
        {"rename in the tree", [&] { region.SetName(QStringLiteral("新名字")); }},
        {"dial style", [&] { static_cast<TWatchRegionInfo &>(program.Regions().GetItem(3)).SetStyle(0); }},
        {"timer mode", [&] { static_cast<TTimingRegionInfo &>(program.Regions().GetItem(5)).SetMode(0); }},
        {"program name", [&] { program.SetName(QStringLiteral("x")); }},
        {"screen threshold", [&] { screens.GetItem(0).MonitorInfo().SetThreshold(99); }},
        {"card model", [&] { screens.GetItem(0).MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Z7")); }},
        {"remove region", [&] { program.Regions().Delete(6); }},
    };
    for (const auto &[what, edit] : edits) {
        const int before = changes;
        edit();
        // One edit may raise several events, so the count only has to grow.
        EXPECT_GT(changes, before) << what;
    }
    const int before = changes;
    program.SetPlayMode(program.PlayMode());
    EXPECT_EQ(changes, before) << "an unchanged value is no change";
}

TEST_F(ProjectHandlerTest, OpenedTextIsLaidOutAndDrawnWhenFirstUsed)
{
    // Opening puts off laying out and drawing; what the region shows when it is first used
    // is what it showed before the save.
    TLedFactoryList saved;
    auto screen = std::make_unique<TLedFactory>();
    std::unique_ptr<TProgramInfo> program = screen->NewProgram();
    auto text = std::make_unique<TTextRegionInfo>(32, 48);
    text->BaseInfo().SetWidth(48);
    text->BaseInfo().SetHeight(32);
    text->SetRtf(QStringLiteral("{\\rtf1\\ansi A long running text 中文 that needs screens}"));
    const int pages = text->PageCount();
    // Page 2 is used below, and the text has to be long enough to be split at this size.
    ASSERT_GT(pages, 2);
    text->SetCurrentPage(2);
    const QImage second = text->ContentBitmap();
    // Going back to page 1 matters: the opened region is compared with this image before any page
    // is chosen. Both images are taken now because text is empty once it is moved into the
    // program.
    text->SetCurrentPage(1);
    const QImage first = text->ContentBitmap();
    program->Regions().Add(std::move(text));
    screen->Programs().Add(std::move(program));
    saved.Add(std::move(screen));
    TProjectHandler::Instance().Save(db, saved, File("pages.qdp"));

    TLedFactoryList opened;
    Tdm reader;
    TProjectHandler::Instance().Load(reader, opened, File("pages.qdp"));
    TRegionInfo &region = opened.GetItem(0).Programs().GetItem(0).Regions().GetItem(0);
    // This has to come before PageCount and ContentBitmap, as those calls are the first use that
    // brings about the layout and drawing.
    EXPECT_FALSE(region.HasContentBitmap());
    EXPECT_EQ(region.PageCount(), pages);
    EXPECT_EQ(region.ContentBitmap(), first);
    region.SetCurrentPage(2);
    EXPECT_EQ(region.ContentBitmap(), second);
}

TEST_F(ProjectHandlerTest, FailedSaveKeepsTheFormerFile)
{
    TLedFactoryList screens;
    fixture::MakeProject(screens);
    const QString file = File("keep.qdp");
    TProjectHandler::Instance().Save(db, screens, file);
    const QByteArray before = Bytes(file);
    ASSERT_FALSE(before.isEmpty());

    // A write fails half way through the second save.
    screens.GetItem(1).Programs().GetItem(0).Regions().Add(std::make_unique<TFailingRegion>());
    try {
        TProjectHandler::Instance().Save(db, screens, file);
        // FAIL returns from the test, so the checks after the try block run only when the save was
        // refused.
        FAIL() << "the save reported success";
    } catch (const TModelError &error) {
        // The message starts with the failure, then the cause after a line break and the arrows,
        // and ends with the folder.
        EXPECT_TRUE(error.Text().startsWith(QStringLiteral("保存工程失败！\r\n>>")));
        EXPECT_TRUE(error.Text().endsWith(dir.path()));
    }
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.qdp")}) << "no temporary left";
    EXPECT_EQ(db.DatabaseFile(), QFileInfo(file).absoluteFilePath()) << "still on the saved project";
    // The query runs on db itself, which shows that it is still connected and holds none of the
    // half-written rows.
    EXPECT_EQ(CountRows(db, "ScreenInfo"), 3);

    // A folder that cannot be written.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        EXPECT_THROW(TProjectHandler::Instance().Save(db, screens, file), TModelError);
        // Write permission is given back so that the temporary folder can be deleted. The check
        // above is an EXPECT for this reason: an ASSERT would return before this line.
        chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_EQ(Bytes(file), before);
    }
}

TEST_F(ProjectHandlerTest, UncreatableFolderIsReported)
{
    // A plain file stands where the path needs a folder, so creating the subfolder fails whatever
    // rights the user has.
    QFile blocker(File("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TLedFactoryList screens;
    const QString folder = File("plain") + QStringLiteral("/sub");
    try {
        TProjectHandler::Instance().Save(db, screens, folder + QStringLiteral("/p.qdp"));
        FAIL();
    } catch (const TModelError &error) {
        // The message names the folder that could not be made, not the project file.
        EXPECT_EQ(error.Text(), QStringLiteral("创建目录失败！\r\n>>") + folder);
    }
}

TEST_F(ProjectHandlerTest, FailedOpenLeavesTheOpenProject)
{
    TLedFactoryList screens;
    fixture::MakeProject(screens);
    TProjectHandler::Instance().Save(db, screens, File("good.qdp"));

    QFile junk(File("junk.qdp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // An SQLite file starts with a fixed header text, so 4096 letters x are not accepted as a
    // database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // The open project's own db and list are passed in, so the load may not empty or switch either
    // of them before the new file has proved readable.
    EXPECT_THROW(TProjectHandler::Instance().Load(db, screens, File("junk.qdp")), TModelError);
    EXPECT_EQ(screens.Count(), 3);
    EXPECT_EQ(db.DatabaseFile(), QFileInfo(File("good.qdp")).absoluteFilePath());

    // A missing file is no error and changes nothing.
    EXPECT_NO_THROW(TProjectHandler::Instance().Load(db, screens, File("missing.qdp")));
    EXPECT_EQ(screens.Count(), 3);
}

TEST_F(ProjectHandlerTest, ClonesLeaveTheProjectFileAlone)
{
    TLedFactoryList screens;
    fixture::MakeProject(screens);
    const QString file = File("c.qdp");
    TProjectHandler::Instance().Save(db, screens, file);
    const QByteArray before = Bytes(file);

    // The RTF item's file exists, so the copy gets a file of its own.
    QFile rtf(AppPaths::ProjectFolder() + QStringLiteral("/notes1.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1 x}");
    rtf.close();

    const TLedFactory &screen = screens.GetItem(0);
    std::unique_ptr<TLedFactory> screenCopy = screen.Clone();
    fixture::ExpectSameScreen(screen, *screenCopy);
    EXPECT_EQ(screenCopy->Id(), 0);

    const TProgramInfo &program = screen.Programs().GetItem(0);
    std::unique_ptr<TProgramInfo> programCopy = program.Clone();
    fixture::ExpectSameProgram(program, *programCopy);
    // A cloned program still refers to the screen of its original, although nothing has added it
    // to that screen.
    EXPECT_EQ(programCopy->Screen(), &screen);

    for (const auto &region : program.Regions().Items()) {
        SCOPED_TRACE(region->KindNumber());
        std::unique_ptr<TRegionInfo> copy = region->Clone();
        fixture::ExpectSameRegion(*region, *copy);
    }

    const auto &copiedPicture = static_cast<const TPictureRegionInfo &>(screenCopy->Programs().GetItem(0).Regions().GetItem(1));
    const TRtfRegion &copiedItem = copiedPicture.Items().GetItem(0);
    // The name notes1.rtf is taken in the project folder, so the copy needs another one.
    EXPECT_NE(copiedItem.FileName(), QStringLiteral("notes1.rtf"));
    EXPECT_TRUE(QFileInfo::exists(copiedItem.GetFullFileName()));
    EXPECT_TRUE(copiedItem.IsNewFile()) << "an unsaved copy's file goes with the copy";

    // The bytes show that the file is untouched, and the counts on the open connection show that
    // cloning added no rows there either.
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(CountRows(db, "ScreenInfo"), 3);
    EXPECT_EQ(CountRows(db, "ProgramInfo"), 6);

    // Dropping the unsaved copies removes the files they made.
    const QString copiedFile = copiedItem.GetFullFileName();
    // copiedPicture and copiedItem refer into this screen and dangle from here on, which is why
    // the path was taken out beforehand.
    screenCopy.reset();
    EXPECT_FALSE(QFileInfo::exists(copiedFile));
}

} // namespace

namespace {

TEST(PictureItemFiles, NewFilesGoOnlyInsideTheProjectFolder)
{
    QTemporaryDir outside;
    const QString inside = AppPaths::ProjectFolder() + QStringLiteral("/made.rtf");
    const QString elsewhere = outside.filePath(QStringLiteral("users.rtf"));
    // The .rvf file beside made.rtf gets no item of its own; it has to disappear along with the
    // .rtf file.
    for (const QString &path : QStringList{inside, inside + QStringLiteral(".rvf"), elsewhere}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        // The checks come after this block because the files are removed when picture is
        // destroyed.
        TPictureRegionInfo picture(32, 64);
        picture.AddItem(rtRtf, QStringLiteral("made.rtf"), false, true);
        // A name from a project file pointing elsewhere must not cost the user a file.
        picture.AddItem(rtRtf, elsewhere, false, true);
        // The relative form climbs out of the project folder, so looking for an absolute path
        // alone would not be enough to protect files outside.
        picture.AddItem(rtRtf, QStringLiteral("../../") + QFileInfo(elsewhere).fileName(), false, true);
    }
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_FALSE(QFileInfo::exists(inside + QStringLiteral(".rvf")));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

TEST(PictureItemFiles, CopiesKeepTheirNameWhenItIsFree)
{
    // A document from elsewhere keeps its name in the project folder; a second copy, and
    // a copy of a file already there, are numbered.
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("notice.rtf"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 x}");
    }
    TPictureRegionInfo picture(32, 64);
    picture.BaseInfo().SetWidth(64);
    picture.BaseInfo().SetHeight(32);
    picture.AddItem(rtRtf, source, false, false);
    const QString folder = AppPaths::ProjectFolder() + QLatin1Char('/');
    // Both copies have to stay alive: an unsaved copy takes its file with it, and notice.rtf would
    // then be free again for the next one.
    const std::unique_ptr<TRegionInfo> first = picture.Clone();
    const std::unique_ptr<TRegionInfo> second = picture.Clone();
    const auto &a = static_cast<const TPictureRegionInfo &>(*first).Items().GetItem(0);
    const auto &b = static_cast<const TPictureRegionInfo &>(*second).Items().GetItem(0);
    EXPECT_EQ(a.GetFullFileName(), folder + QStringLiteral("notice.rtf"));
    // The number goes between the base name and the suffix and starts at 1.
    EXPECT_EQ(b.GetFullFileName(), folder + QStringLiteral("notice.1.rtf"));
    // The source is now notice.rtf in the project folder itself. With that name and number 1
    // taken, the copy gets 2.
    const std::unique_ptr<TRegionInfo> third = first->Clone();
    EXPECT_EQ(static_cast<const TPictureRegionInfo &>(*third).Items().GetItem(0).GetFullFileName(),
              folder + QStringLiteral("notice.2.rtf"));
    // These files lie in the shared project folder, not in the temporary one, so they are removed
    // by hand to leave the names free for a later run.
    for (const char *name : {"notice.rtf", "notice.1.rtf", "notice.2.rtf"})
        QFile::remove(folder + QLatin1String(name));
}

TEST(TextRegionRows, RtfIsTextAndItsLengthIsCountedInTheCardCodePage)
{
    QTemporaryDir dir;
    Tdm db;
    TLedFactoryList screens;
    auto screen = std::make_unique<TLedFactory>();
    std::unique_ptr<TProgramInfo> program = screen->NewProgram();
    auto text = std::make_unique<TTextRegionInfo>(128, 1024);
    text->SetRtf(QStringLiteral("{\\rtf1 中文}"));
    program->Regions().Add(std::move(text));
    screen->Programs().Add(std::move(program));
    screens.Add(std::move(screen));
    TProjectHandler::Instance().Save(db, screens, dir.filePath(QStringLiteral("t.qdp")));
    // typeof gives SQLite's storage class, which tells whether the RTF was stored as text or as a
    // blob; reading it with Text alone would not show that.
    TSqlStatement row = db.Prepare(QStringLiteral("select Rtf, RtfLength, typeof(Rtf) from TextRegionParams"));
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Text(0), QStringLiteral("{\\rtf1 中文}"));
    // The number tells the encodings apart: the same string has 10 UTF-16 units and would take 14
    // bytes in UTF-8.
    EXPECT_EQ(row.Int(1), 12) << "eight ASCII bytes and two GBK bytes per Chinese character";
    EXPECT_EQ(row.Text(2), QStringLiteral("text"));
}

} // namespace

} // namespace ProjectHandlerTests
