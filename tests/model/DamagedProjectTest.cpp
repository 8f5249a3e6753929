// Opening project files that are outside input: anyone can write one with the built-in
// key. Damaged structure, endless row loops, sizes no card drives, files refused after
// they were opened, and what killed saves leave behind.
#include "ProjectFixture.h"

#include "regions/uFlashTextRegionInfo.h"
#include "regions/uRegionFactory.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "rows/uDbSchema.h"
#include "uDm.h"
#include "uMonitorInfo.h"
#include "uProjectHandler.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Names of this file stay apart from those of the files it is compiled with.
namespace DamagedProjectTests {

namespace {

using TestFiles::Bytes;
using TestFiles::FilesIn;
using TestFiles::WriteBytes;

// Gives -1 when the query has no row at all, which keeps that apart from a real count of 0.
int Count(const Tdm &db, const QString &sql)
{
    TSqlStatement q = db.Prepare(sql);
    return q.Step() ? q.Int(0) : -1;
}

// Looks for a part of an entry, so callers can leave out the rest of its wording.
bool Mentions(const TReadReport &report, const QString &text)
{
    for (const QString &item : report.Items())
        if (item.contains(text))
            return true;
    return false;
}

// Each test gets an empty directory of its own, which is why the tests below can demand an exact
// list of files. Members are destroyed in reverse order, so db goes before the directory is
// removed; keep dir declared first.
class DamagedProjectTest : public ::testing::Test
{
protected:
    QString File(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // A saved fixture project.
    QString SavedProject(const char *name)
    {
        // The list and the writer are local, so both are gone by the time the caller edits the
        // file or compares its bytes.
        TLedFactoryList screens;
        fixture::MakeProject(screens);
        Tdm writer;
        TProjectHandler::Instance().Save(writer, screens, File(name));
        return File(name);
    }

    QTemporaryDir dir;
    Tdm db;
    TLedFactoryList screens;
};

TEST_F(DamagedProjectTest, ABrokenTreeIsRefusedBeforeAnyRowIsRead)
{
    // The structure of the file is the fault, not its key: a file written without a key
    // lets the test change bytes of a table page directly. The first screen's row id on
    // the ScreenInfo page becomes 127, ahead of the rows 2 and 3 stored after it.
    Tdm plainWriter(TDmSettings{QString()});
    TLedFactoryList project;
    fixture::MakeProject(project);
    const QString file = File("plain.qdp");
    TProjectHandler::Instance().Save(plainWriter, project, file);
    int root = 0, pageSize = 0;
    {
        // The statements live in this inner block so that they are finalized before the Close
        // below.
        TSqlStatement q = plainWriter.Prepare(QStringLiteral("select rootpage from sqlite_master where name = 'ScreenInfo'"));
        ASSERT_TRUE(q.Step());
        root = q.Int(0);
        TSqlStatement p = plainWriter.Prepare(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(p.Step());
        pageSize = p.Int(0);
    }
    // The bytes are read and rewritten only once the connection is closed, so SQLite does not hold
    // the file while it is patched.
    plainWriter.Close();
    QByteArray bytes = Bytes(file);
    // SQLite numbers pages from 1: with a root page of 3 and pages of 4096 bytes, the table starts
    // at 2 * 4096 = 8192.
    const qsizetype page = qsizetype(root - 1) * pageSize;
    ASSERT_EQ(static_cast<unsigned char>(bytes.at(page)), 0x0D) << "a table leaf page";
    // A leaf page has an 8-byte header, followed by the cell offsets as big-endian pairs: 0x0F and
    // 0xC8 give 0x0FC8 = 4040. Without the casts a byte such as 0xC8 could be sign-extended and
    // spoil the sum.
    const int firstCell = (static_cast<unsigned char>(bytes.at(page + 8)) << 8) | static_cast<unsigned char>(bytes.at(page + 9));
    // A cell starts with its payload length and then the row id, both of variable size. The id is
    // at +1 only while the length fits in one byte, that is below 128.
    ASSERT_EQ(bytes.at(page + firstCell + 1), 1) << "row id 1 in one byte";
    // 127 is the largest row id that still takes one byte, so nothing else in the cell has to
    // move. Only the order of the ids is broken.
    bytes[page + firstCell + 1] = 127;
    WriteBytes(file, bytes);

    Tdm plainReader(TDmSettings{QString()});
    QElapsedTimer clock;
    clock.start();
    // The refusal has to come before anything is loaded: the list stays empty and the reader ends
    // up closed, not left open on a damaged file.
    EXPECT_THROW(TProjectHandler::Instance().Load(plainReader, screens, file), TModelError);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(screens.IsEmpty());
    EXPECT_EQ(Bytes(file), bytes) << "a refused file is left as it was";
    EXPECT_FALSE(plainReader.IsOpen());
}

TEST_F(DamagedProjectTest, RowLoopsEndAtARepeatedId)
{
    // A file whose tables were made without primary keys hands out the same IDs again and
    // again; without a check every repeat would load the same screen once more.
    const QString file = File("repeats.qdp");
    {
        TSqlConnection c;
        // Opened with the default project key, because the fixture's db uses the default settings
        // when it loads this file.
        c.Open(file, TDmSettings::Defaults().projectKey.toUtf8());
        c.Execute(QStringLiteral("create table ScreenInfo (ID INTEGER, Name VARCHAR(80))"));
        c.Execute(QStringLiteral("create table ProgramInfo (ID INTEGER, ScreenId INTEGER, Name VARCHAR(80), Mode TINYINT, "
                                 "FlashBorderId INTEGER, ProgramParamId INTEGER)"));
        // One transaction for the 4000 inserts spares a commit for each of them; without the
        // Commit below the tables would stay empty.
        TSqlTransaction rows(c);
        for (int i = 0; i < 2000; ++i) {
            c.Execute(QStringLiteral("insert into ScreenInfo values (1, 'again')"));
            c.Execute(QStringLiteral("insert into ProgramInfo values (5, 1, 'twice', 0, 0, 0)"));
        }
        rows.Commit();
    }
    const TReadReport report = TProjectHandler::Instance().Load(db, screens, file);
    ASSERT_EQ(screens.Count(), 1);
    EXPECT_EQ(screens.GetItem(0).Programs().Count(), 1);
    // IDs have to rise strictly from row to row, so a repeat counts as out of order: ID 1 after ID
    // 1 ends the loop with one screen loaded. The programs of that screen follow the same rule.
    EXPECT_TRUE(Mentions(report, QStringLiteral("ScreenInfo：记录 ID 1 排在 ID 1 之后"))) << report.Text().toStdString();
    EXPECT_TRUE(Mentions(report, QStringLiteral("ProgramInfo：记录 ID 5 排在 ID 5 之后")));
}

TEST_F(DamagedProjectTest, SizesNoCardDrivesAreRefusedAndNothingBigIsMade)
{
    const QString file = SavedProject("huge.qdp");
    {
        Tdm editor;
        // Plain SQL puts the sizes into the rows without passing through the setters of the model,
        // as a file made elsewhere could.
        editor.OpenDatabaseFile(file);
        // Three ways to be too big: 60000 is out of range as a width alone, 8000 x 8000 is refused
        // for the pair with its 64,000,000 pixels, and 65536 x 65536 is 2^32 pixels, a product
        // that would wrap to 0 in 32 bits.
        editor.Execute(QStringLiteral("update ScreenParams set Width = 60000, Height = 60000 where ID = 1"));
        editor.Execute(QStringLiteral("update ScreenParams set Width = 8000, Height = 8000 where ID = 2"));
        editor.Execute(QStringLiteral("update RegionBaseInfo set Width = 65536, Height = 65536"));
    }
    QElapsedTimer clock;
    clock.start();
    const TReadReport report = TProjectHandler::Instance().Load(db, screens, file);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(screens.Count(), 3);
    // The limit comes from the model itself, so this check follows if the allowed sizes change.
    const TScreenSizeLimit limit = TMonitorInfo::SizeLimit();
    for (const auto &screen : screens.Items()) {
        const TMonitorInfo &info = screen->MonitorInfo();
        EXPECT_TRUE(limit.Allows(info.Width(), info.Height())) << info.Width() << " x " << info.Height();
        for (const auto &program : screen->Programs().Items())
            for (const auto &region : program->Regions().Items()) {
                // Regions are held to the width of their own screen, which may itself have fallen
                // back to the default.
                EXPECT_LE(region->GetWidth(), info.Width());
                EXPECT_FALSE(region->HasContentBitmap()) << "a bitmap made before anything was drawn";
            }
    }
    EXPECT_EQ(screens.GetItem(0).MonitorInfo().Width(), 1024) << "the refused size keeps the default";
    EXPECT_TRUE(Mentions(report, QStringLiteral("ScreenParams，ID 1，Width：60000 超出范围"))) << report.Text().toStdString();
    EXPECT_TRUE(Mentions(report, QStringLiteral("8000 × 8000 像素超出了任何控制卡能驱动的大小")));
    EXPECT_TRUE(Mentions(report, QStringLiteral("Width：65536 × 65536 像素超出了任何控制卡能驱动的大小")));

    // Drawing makes the bitmap, at the region's bounded size.
    TRegionInfo &region = screens.GetItem(2).Programs().GetItem(0).Regions().GetItem(0);
    // The call to ContentBitmap has to come first: it creates the bitmap that HasContentBitmap
    // then reports.
    EXPECT_EQ(region.ContentBitmap().width(), region.GetWidth());
    EXPECT_TRUE(region.HasContentBitmap());
}

TEST_F(DamagedProjectTest, AFontSizeNoFontIsDrawnAtKeepsTheRegionsSizeAndTheReportSaysSo)
{
    // One region of each kind with a font, each under a name of its own.
    const struct
    {
        // Table goes straight into the update statement below, and Name is what the report uses to
        // say which region it means.
        TRegionKind Kind;
        const char *Table;
        const char16_t *Name;
    } regions[] = {
        {TRegionKind::Clock, "ClockRegionParams", u"时钟1"},
        {TRegionKind::Watch, "WatchRegionParams", u"表盘1"},
        {TRegionKind::FlashText, "FlashTextRegionParams", u"炫动字1"},
        {TRegionKind::Timing, "TimingRegionParams", u"计时1"},
        {TRegionKind::Tempreture, "TempretureRegionParams", u"温度1"},
    };
    // Font is not reached through the common base, so the lambda picks the class. The last cast is
    // unchecked: a kind added to the table above that is neither a timer nor a flash text needs a
    // branch of its own here.
    const auto fontOf = [](const TRegionInfo &region) {
        if (const auto *timer = dynamic_cast<const TTimerRegionInfo *>(&region))
            return timer->Font();
        if (const auto *flash = dynamic_cast<const TFlashTextRegionInfo *>(&region))
            return flash->Font();
        return static_cast<const TTempretureRegionInfo &>(region).Font();
    };
    // Taken from a fresh clock region but expected of all five kinds, so the test also relies on
    // their sharing one default size.
    const int ownSize = fontOf(*TRegionFactory::Create(static_cast<int>(TRegionKind::Clock), 64, 256)).Size;
    const struct
    {
        // Stored is kept as text because it is used twice, in the SQL and in the expected report
        // line. The cases sit on both sides of the limits: 0 and 2001 are refused, 1 and 2000 are
        // drawn as stored.
        const char *Stored;
        int Size; // what the region draws at
        bool Reported;
    } cases[] = {
        {"0", ownSize, true},
        {"-12", ownSize, true},
        {"2001", ownSize, true},
        {"1", 1, false},
        {"2000", 2000, false},
        {"37", 37, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Stored);
        TLedFactoryList written;
        written.Add(fixture::MakeScreen(0));
        TProgramInfo &program = fixture::AddProgram(written.GetItem(0), 0);
        // Regions are added in table order, and the checks after loading pair loaded item i with
        // regions[i].
        for (const auto &r : regions)
            fixture::AddRegion(program, static_cast<int>(r.Kind), 1).BaseInfo().AssignName(QString::fromUtf16(r.Name));
        const QString file = File("fonts.qdp");
        // The name is reused for each case; removing the old file makes every save start a new one
        // instead of replacing the project of the case before.
        QFile::remove(file);
        {
            Tdm writer;
            TProjectHandler::Instance().Save(writer, written, file);
        }
        {
            Tdm editor;
            editor.OpenDatabaseFile(file);
            // No where clause is needed, as the project holds just one region of each kind.
            for (const auto &r : regions)
                editor.Execute(QStringLiteral("update %1 set FontSize = %2").arg(QLatin1String(r.Table), QLatin1String(c.Stored)));
        }
        TLedFactoryList read;
        Tdm reader;
        const TReadReport report = TProjectHandler::Instance().Load(reader, read, file);
        ASSERT_EQ(read.Count(), 1);
        const TRegionList &loaded = read.GetItem(0).Programs().GetItem(0).Regions();
        ASSERT_EQ(loaded.Count(), static_cast<int>(std::size(regions)));
        for (int i = 0; i < loaded.Count(); ++i) {
            const QString name = QString::fromUtf16(regions[i].Name);
            EXPECT_EQ(fontOf(loaded.GetItem(i)).Size, c.Size) << name.toStdString();
            // The first call fills %1 and %2 together, and the second puts the size into %3. For a
            // stored 0 the line names the region, the 0 and ownSize; it must match a whole entry.
            const QString line =
                QStringLiteral("区域“%1”存储的字号为 %2，无法显示，已改用 %3 号字。").arg(name, QLatin1String(c.Stored)).arg(c.Size);
            EXPECT_EQ(report.Items().contains(line), c.Reported) << report.Text().toStdString();
        }
        // An accepted size has to leave the report empty altogether, not merely without the font
        // line.
        if (!c.Reported) {
            EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
        }
    }
}

TEST_F(DamagedProjectTest, AFileRefusedAfterItOpenedIsNotUpgraded)
{
    // sql builds the file from nothing and refused says whether the load must throw. In the
    // failing view, abs of the smallest 64-bit integer has no 64-bit result, so SQLite returns the
    // first row and raises an overflow error on the second.
    struct Case
    {
        const char *what;
        QStringList sql;
        bool refused;
    };
    // Older files (schema version 0, tables and columns missing) that open and then fail:
    // a screen list that cannot be read to its end, and a damaged page.
    // clang-format off
    const std::vector<Case> cases = {
        {"screen rows that fail half way",
         {QStringLiteral("create view ScreenInfo as select 1 as ID, 'a' as Name union all "
                         "select abs(-9223372036854775807 - 1), 'b'")},
         true},
        {"an old file whose rows read", {QStringLiteral("create table ScreenInfo (ID INTEGER PRIMARY KEY, Name VARCHAR(80))"),
                                         QStringLiteral("insert into ScreenInfo values (1, 'kept')")},
         false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = File("old.qdp");
        QFile::remove(file);
        {
            TSqlConnection old;
            old.Open(file, TDmSettings::Defaults().projectKey.toUtf8());
            for (const QString &statement : c.sql)
                old.Execute(statement);
        }
        // Taken after the block above has closed its connection, so it holds the finished file.
        const QByteArray before = Bytes(file);
        Tdm reader;
        // Both outcomes are checked in one place. If the load goes through where a refusal is due,
        // the first check fails; if the load or the save throws for the good file, the check in
        // the catch does.
        try {
            TProjectHandler::Instance().Load(reader, screens, file);
            EXPECT_FALSE(c.refused);
            // It opened, and is still as it was: only a save brings it up to date.
            EXPECT_EQ(Bytes(file), before) << "an open wrote into the file";
            EXPECT_FALSE(reader.UpgradePending());
            TProjectHandler::Instance().Save(reader, screens, file);
            EXPECT_EQ(Tdm::SchemaVersion(reader.Connection()), TDbSchema::kVersion);
            // The file began with a single table, so the count shows that the save added the
            // missing ones.
            EXPECT_EQ(Count(reader, QStringLiteral("select count(*) from sqlite_master where type = 'table'")), 25);
        } catch (const TModelError &) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(Bytes(file), before) << "a refused file was changed";
            // A journal next to the file would show that a write had been started on it.
            EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
        }
    }
}

TEST_F(DamagedProjectTest, SavesLeaveNothingBehindAndKeepPermissions)
{
    const QString file = SavedProject("tidy.qdp");
    // What a killed save left: its temporary file, its journal and its lock.
    WriteBytes(file + QStringLiteral(".saving-dead"), QByteArray(2048, 'x'));
    WriteBytes(file + QStringLiteral(".saving-dead-journal"), QByteArray(512, 'j'));
    // 0600 differs from what a new file gets under a common umask, so the check at the end shows
    // that the mode was carried over to the file that replaces this one.
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);

    TLedFactoryList project;
    fixture::MakeProject(project);
    TProjectHandler::Instance().Save(db, project, file);
    // Hidden files are listed too, so a leftover whose name starts with a dot would also fail the
    // test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tidy.qdp")});
    struct stat info = {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a private project became readable by others";
}

// Gives the permission bits without the file type. A file that cannot be examined gives 0, which
// never equals the 0600 the tests expect.
unsigned Mode(const QString &path)
{
    struct stat info = {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST_F(DamagedProjectTest, APrivateProjectsDraftAndLockArePrivateFromTheStart)
{
    const QString file = SavedProject("private.qdp");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);
    QStringList seen;
    // The hook runs inside Save, while the draft still lies beside the project. It only collects
    // lines such as "private.qdp 600", with the mode in octal, and the checks follow after the
    // save.
    TProjectHandler::Instance().SetBeforeReplace([&](const QString &draft) {
        for (const QString &name : FilesIn(dir.path()))
            seen << name + QLatin1Char(' ') + QString::number(Mode(dir.filePath(name)), 8);
        EXPECT_TRUE(QFileInfo::exists(draft));
    });
    TLedFactoryList project;
    fixture::MakeProject(project);
    TProjectHandler::Instance().Save(db, project, file);
    // The handler is shared by all tests and the hook refers to locals of this one; left in place,
    // it would be called by a later save after they are gone.
    TProjectHandler::Instance().SetBeforeReplace(nullptr);
    // The draft, its lock and the project itself: nothing else (no journal), all 0600.
    ASSERT_EQ(seen.size(), 3) << seen.join(QStringLiteral(", ")).toStdString();
    for (const QString &entry : seen)
        EXPECT_TRUE(entry.endsWith(QLatin1String(" 600"))) << entry.toStdString();
    EXPECT_EQ(Mode(file), 0600u);
}

// The child of KilledSave: saves the project named in the environment and stops for
// ever right before its draft would replace it, to be killed there.
TEST(KilledSave, DISABLED_ChildStopsBeforeTheRename)
{
    // Googletest skips a DISABLED_ test unless asked to run it, and the parent test does so in a
    // second process. Started without the variable, it stops here and saves nothing.
    const QString target = qEnvironmentVariable("PAVIX_KILLED_SAVE_TARGET");
    ASSERT_FALSE(target.isEmpty());
    // The marker file tells the parent that the draft is written. The loop then keeps the hook
    // from returning, so Save cannot go on to the replacement.
    TProjectHandler::Instance().SetBeforeReplace([&](const QString &) {
        QFile ready(target + QStringLiteral(".child-ready"));
        ready.open(QIODevice::WriteOnly);
        ready.close();
        for (;;)
            QThread::sleep(1);
    });
    TLedFactoryList project;
    fixture::MakeProject(project);
    // A name the fixture does not use, by which the parent can tell whether the killed save
    // reached the project after all.
    project.GetItem(0).MonitorInfo().SetName(QStringLiteral("never saved"));
    Tdm db;
    TProjectHandler::Instance().Save(db, project, target);
}

TEST_F(DamagedProjectTest, OpeningClearsWhatAKilledSaveLeft)
{
    const QString file = SavedProject("killed.qdp");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);
    // The state to return to: neither the killed save nor the load after it may change these
    // bytes.
    const QByteArray before = Bytes(file);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PAVIX_KILLED_SAVE_TARGET"), file);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test program again, narrowed to the one child test, because killing the
    // save inside this process would end the test run too.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KilledSave.DISABLED_ChildStopsBeforeTheRename"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    const QString ready = file + QStringLiteral(".child-ready");
    // Waits at most 600 * 50 ms = 30 s for the marker, so a child that fails early does not hang
    // the run.
    for (int i = 0; i < 600 && !QFileInfo::exists(ready); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(ready)) << "the child never reached the rename";
    child.kill(); // SIGKILL: nothing of the save runs to its end
    ASSERT_TRUE(child.waitForFinished());
    // The marker belongs to the test and not to the save, so it must go before the files are
    // counted.
    QFile::remove(ready);
    const QStringList litter = FilesIn(dir.path());
    // Draft, lock and project are left, as the child had no chance to tidy up. If there were
    // fewer, the load below would have nothing to clear.
    EXPECT_EQ(litter.size(), 3) << litter.join(QStringLiteral(", ")).toStdString();
    for (const QString &name : litter)
        EXPECT_EQ(Mode(dir.filePath(name)), 0600u) << name.toStdString();

    // The load must get past the lock of the dead process, and it removes the lock and the draft
    // while reading the project as it was before.
    const TReadReport report = TProjectHandler::Instance().Load(db, screens, file);
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    ASSERT_EQ(screens.Count(), 3);
    EXPECT_NE(screens.GetItem(0).MonitorInfo().Name(), QStringLiteral("never saved"));
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("killed.qdp")});
    EXPECT_EQ(Bytes(file), before);
}

TEST_F(DamagedProjectTest, ADamagedFileIsNotWrittenByItsOpenAndItsSaveKeepsTheOriginal)
{
    const QString file = SavedProject("damaged.qdp");
    {
        // Values no card drives, in a file of an older schema (an index and the version
        // missing): what an open used to upgrade at once.
        Tdm editor;
        editor.OpenDatabaseFile(file);
        editor.Execute(QStringLiteral("update ScreenParams set Width = 60000 where ID = 1"));
        // With the indexes dropped and user_version set to 0, the file counts as one of an older
        // schema, so the damage and a due upgrade meet in the same file.
        for (const TDbIndex &index : TDbSchema::Indexes())
            editor.Execute(QStringLiteral("drop index if exists ") + QLatin1String(index.name));
        editor.Execute(QStringLiteral("PRAGMA user_version = 0"));
    }
    const QByteArray before = Bytes(file);
    // The second round shows that the first open left the file alone: the damage is reported
    // again, and the bytes are still the same.
    for (int open = 0; open < 2; ++open) {
        const TReadReport report = TProjectHandler::Instance().Load(db, screens, file);
        EXPECT_FALSE(report.IsEmpty());
        EXPECT_EQ(Bytes(file), before) << "the open wrote into the damaged file";
        EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("damaged.qdp")});
    }
    TProjectHandler::Instance().Save(db, screens, file);
    // The copy gets ".damaged" before the extension and holds the bytes from before the save, so
    // the values the load refused are not lost when the project is overwritten.
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("damaged.damaged.qdp"))), before);
    EXPECT_EQ(Tdm::SchemaVersion(db.Connection()), TDbSchema::kVersion);
    // Saved once, the file is sound: the next save keeps no further copy.
    TProjectHandler::Instance().Load(db, screens, file);
    TProjectHandler::Instance().Save(db, screens, file);
    // The parentheses around the list are needed: the macro would otherwise take the comma between
    // the two names as the start of another argument.
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{QStringLiteral("damaged.damaged.qdp"), QStringLiteral("damaged.qdp")}));
}

} // namespace

} // namespace DamagedProjectTests
