// Opening project files that are outside input: anyone can write one with the built-in
// key. Damaged structure, endless row loops, sizes no card drives, files refused after
// they were opened, and what killed saves leave behind.
#include "ProjectFixture.h"

#include "rows/uDbSchema.h"
#include "uDm.h"
#include "uMonitorInfo.h"
#include "uProjectHandler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int Count(const Tdm &db, const QString &sql)
{
    TSqlStatement q = db.Prepare(sql);
    return q.Step() ? q.Int(0) : -1;
}

bool Mentions(const TReadReport &report, const QString &text)
{
    for (const QString &item : report.Items())
        if (item.contains(text))
            return true;
    return false;
}

class DamagedProjectTest : public ::testing::Test
{
protected:
    QString File(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // A saved fixture project.
    QString SavedProject(const char *name)
    {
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
        TSqlStatement q = plainWriter.Prepare(QStringLiteral("select rootpage from sqlite_master where name = 'ScreenInfo'"));
        ASSERT_TRUE(q.Step());
        root = q.Int(0);
        TSqlStatement p = plainWriter.Prepare(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(p.Step());
        pageSize = p.Int(0);
    }
    plainWriter.Close();
    QByteArray bytes = Bytes(file);
    const qsizetype page = qsizetype(root - 1) * pageSize;
    ASSERT_EQ(static_cast<unsigned char>(bytes.at(page)), 0x0D) << "a table leaf page";
    const int firstCell = (static_cast<unsigned char>(bytes.at(page + 8)) << 8) | static_cast<unsigned char>(bytes.at(page + 9));
    ASSERT_EQ(bytes.at(page + firstCell + 1), 1) << "row id 1 in one byte";
    bytes[page + firstCell + 1] = 127;
    WriteBytes(file, bytes);

    Tdm plainReader(TDmSettings{QString()});
    QElapsedTimer clock;
    clock.start();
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
        c.Open(file, TDmSettings::Defaults().projectKey.toUtf8());
        c.Execute(QStringLiteral("create table ScreenInfo (ID INTEGER, Name VARCHAR(80))"));
        c.Execute(QStringLiteral("create table ProgramInfo (ID INTEGER, ScreenId INTEGER, Name VARCHAR(80), Mode TINYINT, "
                                 "FlashBorderId INTEGER, ProgramParamId INTEGER)"));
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
    EXPECT_TRUE(Mentions(report, QStringLiteral("ScreenInfo: row ID 1 follows ID 1"))) << report.Text().toStdString();
    EXPECT_TRUE(Mentions(report, QStringLiteral("ProgramInfo: row ID 5 follows ID 5")));
}

TEST_F(DamagedProjectTest, SizesNoCardDrivesAreRefusedAndNothingBigIsMade)
{
    const QString file = SavedProject("huge.qdp");
    {
        Tdm editor;
        editor.OpenDatabaseFile(file);
        editor.Execute(QStringLiteral("update ScreenParams set Width = 60000, Height = 60000 where ID = 1"));
        editor.Execute(QStringLiteral("update ScreenParams set Width = 8000, Height = 8000 where ID = 2"));
        editor.Execute(QStringLiteral("update RegionBaseInfo set Width = 65536, Height = 65536"));
    }
    QElapsedTimer clock;
    clock.start();
    const TReadReport report = TProjectHandler::Instance().Load(db, screens, file);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(screens.Count(), 3);
    const TScreenSizeLimit limit = TMonitorInfo::SizeLimit();
    for (const auto &screen : screens.Items()) {
        const TMonitorInfo &info = screen->MonitorInfo();
        EXPECT_TRUE(limit.Allows(info.Width(), info.Height())) << info.Width() << " x " << info.Height();
        for (const auto &program : screen->Programs().Items())
            for (const auto &region : program->Regions().Items()) {
                EXPECT_LE(region->GetWidth(), info.Width());
                EXPECT_FALSE(region->HasContentBitmap()) << "a bitmap made before anything was drawn";
            }
    }
    EXPECT_EQ(screens.GetItem(0).MonitorInfo().Width(), 1024) << "the refused size keeps the default";
    EXPECT_TRUE(Mentions(report, QStringLiteral("ScreenParams, ID 1, Width: 60000 is out of range"))) << report.Text().toStdString();
    EXPECT_TRUE(Mentions(report, QStringLiteral("8000 x 8000 pixels are more than any card drives")));
    EXPECT_TRUE(Mentions(report, QStringLiteral("Width: 65536 x 65536 pixels are more than any card drives")));

    // Drawing makes the bitmap, at the region's bounded size.
    TRegionInfo &region = screens.GetItem(2).Programs().GetItem(0).Regions().GetItem(0);
    EXPECT_EQ(region.ContentBitmap().width(), region.GetWidth());
    EXPECT_TRUE(region.HasContentBitmap());
}

TEST_F(DamagedProjectTest, AFileRefusedAfterItOpenedIsNotUpgraded)
{
    struct Case
    {
        const char *what;
        QStringList sql;
        bool refused;
    };
    // Older files (schema version 0, tables and columns missing) that open and then fail:
    // a screen list that cannot be read to its end, and a damaged page.
    const std::vector<Case> cases = {
        {"screen rows that fail half way",
         {QStringLiteral("create view ScreenInfo as select 1 as ID, 'a' as Name union all "
                         "select abs(-9223372036854775807 - 1), 'b'")},
         true},
        {"an old file whose rows read", {QStringLiteral("create table ScreenInfo (ID INTEGER PRIMARY KEY, Name VARCHAR(80))"),
                                         QStringLiteral("insert into ScreenInfo values (1, 'kept')")},
         false},
    };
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
        const QByteArray before = Bytes(file);
        Tdm reader;
        try {
            TProjectHandler::Instance().Load(reader, screens, file);
            EXPECT_FALSE(c.refused);
            // It opened: only now is it brought up to date.
            EXPECT_EQ(Tdm::SchemaVersion(reader.Connection()), TDbSchema::kVersion);
            EXPECT_EQ(Count(reader, QStringLiteral("select count(*) from sqlite_master where type = 'table'")), 25);
            EXPECT_FALSE(reader.UpgradePending());
        } catch (const TModelError &) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(Bytes(file), before) << "a refused file was changed";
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
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);

    TLedFactoryList project;
    fixture::MakeProject(project);
    TProjectHandler::Instance().Save(db, project, file);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tidy.qdp")});
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a private project became readable by others";
}

} // namespace
