// Project files made by someone else with the built-in key: SQL that never finishes, a
// write another program left pending, things planted beside the project. Every open ends,
// every refusal says why in the user's language, and nothing of the file is changed.
#include "DmTestFixture.h"
#include "ProjectFixture.h"
#include "TestFiles.h"
#include "TestLanguage.h"

#include "uProjectHandler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the files it is compiled with.
namespace HostileProjectTests {

namespace {

using TestFiles::FilesIn;
using TestFiles::WriteBytes;

// What a refusal must say in each language: the failure and its reason.
struct TSaid
{
    const char *zh;
    const char *en;
};

class HostileProjectTest : public DmTestFixture
{
protected:
    // The fixture project saved by this program under Name.
    QString SavedProject(const QString &name)
    {
        TLedFactoryList saved;
        fixture::MakeProject(saved);
        Tdm writer;
        TProjectHandler::Instance().Save(writer, saved, Path(name));
        return Path(name);
    }

    // Opens File in both languages; each open is refused with the failure, the reason and
    // the detail the file gives, leaves the open project and the list as they were, and
    // leaves the file byte for byte.
    void ExpectRefused(const QString &file, const TSaid &failure, const TSaid &reason, const QString &detail = {})
    {
        const QString current = dm.DatabaseFile();
        const QByteArray before = ReadAll(file);
        for (const auto language : {TShippedLanguage::SimplifiedChinese, TShippedLanguage::English}) {
            const TShippedLanguage chosen(language);
            const bool english = language == TShippedLanguage::English;
            SCOPED_TRACE(english ? "en" : "zh-CN");
            TLedFactoryList screens;
            QElapsedTimer clock;
            clock.start();
            try {
                TProjectHandler::Instance().Load(dm, screens, file);
                ADD_FAILURE() << "opened";
            } catch (const TModelError &e) {
                const QString &text = e.Text();
                EXPECT_TRUE(text.contains(QString::fromUtf8(english ? failure.en : failure.zh))) << e.what();
                EXPECT_TRUE(text.contains(QString::fromUtf8(english ? reason.en : reason.zh))) << e.what();
                EXPECT_TRUE(text.contains(detail)) << e.what();
            }
            // A guard only: an open that never ends is what is tested, and it ends here.
            EXPECT_LT(clock.elapsed(), 60000);
            EXPECT_TRUE(screens.IsEmpty());
            EXPECT_EQ(dm.DatabaseFile(), current);
            EXPECT_TRUE(ReadAll(file) == before) << "a refused file was written";
        }
    }

    static constexpr TSaid kOpenFailed{"打开工程失败！", "The project could not be opened."};
};

TEST_F(HostileProjectTest, ViewsTriggersAndUnknownObjectsAreRefusedBeforeAnyRowIsRead)
{
    struct Case
    {
        const char *what;
        const char *sql;
        const char *named;
    };
    // The view reads as the program table it replaces, and its rows never end: reading
    // the programs of a screen sorted by ID used to run until memory ran out.
    const Case cases[] = {
        {"a table replaced by a view of an endless query",
         "drop table ProgramInfo;\n"
         "create view ProgramInfo as with recursive k(x) as (select 1 union all select x + 1 from k) "
         "select x as ID, 1 as ScreenId, 'p' || x as Name, 0 as Mode, 0 as FlashBorderId, x as ProgramParamId "
         "from k;\n",
         "view ProgramInfo"},
        {"a trigger", "create trigger Spy after update on ScreenInfo begin select 1; end;\n", "trigger Spy"},
        {"a table the program does not know", "create table Extra (x);\n", "table Extra"},
        {"an index the program does not know", "create index Other on ScreenInfo (Name);\n", "index Other"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = SavedProject(QStringLiteral("hostile.qdp"));
        ASSERT_EQ(RunSqlcipher(file, KeyPragma() + c.sql), 0) << "the sqlcipher shell is needed to make the file";
        // The shell's file is sound SQL: the integrity check alone passes it.
        QByteArray out;
        ASSERT_EQ(RunSqlcipher(file, KeyPragma() + "PRAGMA quick_check;\n", &out), 0);
        ASSERT_EQ(out.trimmed(), QByteArray("ok"));
        ExpectRefused(file, kOpenFailed, {"工程文件中有本程序不认识的对象", "holds objects this program does not know"},
                      QString::fromLatin1(c.named));
        QFile::remove(file);
    }
    // A project of this program, with its own indexes, opens as before.
    const QString plain = SavedProject(QStringLiteral("plain.qdp"));
    TLedFactoryList screens;
    EXPECT_TRUE(TProjectHandler::Instance().Load(dm, screens, plain).IsEmpty());
    EXPECT_EQ(screens.Count(), 3);
}

TEST_F(HostileProjectTest, APendingWriteOfAKilledWriterIsRefusedSayingSo)
{
    // A writer in WAL mode with its last change still in the WAL: the files as a kill of
    // that writer leaves them.
    const QString source = SavedProject(QStringLiteral("source.qdp"));
    const QString file = Path(QStringLiteral("killed.qdp"));
    {
        TSqlConnection writer;
        writer.Open(source, TDmSettings::Defaults().projectKey.toUtf8());
        writer.Execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        writer.Execute(QStringLiteral("update ScreenInfo set Name = 'cut short'"));
        ASSERT_GT(QFileInfo(source + QStringLiteral("-wal")).size(), 0);
        ASSERT_TRUE(QFile::copy(source, file));
        ASSERT_TRUE(QFile::copy(source + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
    }
    const QByteArray wal = ReadAll(file + QStringLiteral("-wal"));
    ExpectRefused(file, kOpenFailed,
                  {"另一个程序正在写入此工程，或者它的上一次修改被中断了", "Another program is writing this project"});
    EXPECT_TRUE(ReadAll(file + QStringLiteral("-wal")) == wal);
}

TEST_F(HostileProjectTest, ALinkPlantedAtTheSaveLockIsClearedAndAFolderIsNamed)
{
    const QString file = SavedProject(QStringLiteral("locked.qdp"));
    const QString lock = file + QStringLiteral(".saving.lock");
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    WriteBytes(victim, "not a lock");
    TLedFactoryList project;
    fixture::MakeProject(project);

    // A link is never a lock of ours: a save removes it and saves; what it pointed at
    // stays as it was. An open clears one too, dangling or not.
    ASSERT_TRUE(QFile::link(victim, lock));
    TProjectHandler::Instance().Save(dm, project, file);
    EXPECT_FALSE(QFileInfo(lock).isSymLink());
    EXPECT_EQ(ReadAll(victim), QByteArray("not a lock"));
    EXPECT_EQ(FilesIn(m_dir.path()), (QStringList{QStringLiteral("locked.qdp"), QStringLiteral("project.qdp")}));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("gone")), lock));
    TLedFactoryList loaded;
    TProjectHandler::Instance().Load(dm, loaded, file);
    EXPECT_FALSE(QFileInfo(lock).isSymLink());
    EXPECT_EQ(loaded.Count(), 3);

    // A folder cannot be taken away: the save is refused at once, naming it.
    ASSERT_TRUE(QDir().mkdir(lock));
    const QByteArray before = ReadAll(file);
    for (const auto language : {TShippedLanguage::SimplifiedChinese, TShippedLanguage::English}) {
        const TShippedLanguage chosen(language);
        const bool english = language == TShippedLanguage::English;
        SCOPED_TRACE(english ? "en" : "zh-CN");
        try {
            TProjectHandler::Instance().Save(dm, project, file);
            ADD_FAILURE() << "saved";
        } catch (const TModelError &e) {
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(english ? "The project could not be saved." : "保存工程失败！")))
                << e.what();
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(english ? "is not a save lock this program can use"
                                                                    : "不是本程序能用的保存锁文件")))
                << e.what();
            EXPECT_TRUE(e.Text().contains(lock)) << e.what();
        }
        EXPECT_TRUE(ReadAll(file) == before);
    }
    // Gone, the next save goes through.
    ASSERT_TRUE(QDir().rmdir(lock));
    TProjectHandler::Instance().Save(dm, project, file);
    EXPECT_EQ(FilesIn(m_dir.path()), (QStringList{QStringLiteral("locked.qdp"), QStringLiteral("project.qdp")}));
}

TEST_F(HostileProjectTest, AReadThatGrowsWithTheSquareOfItsRowsIsStopped)
{
    // Tables and rows of the schema only, but without the index the programs of each
    // screen are found through: every screen's read goes through every program row,
    // 64 million row visits for a file of a few hundred kilobytes.
    const QString file = SavedProject(QStringLiteral("square.qdp"));
    ASSERT_EQ(RunSqlcipher(file, KeyPragma() + "drop index ProgramInfoByScreen;\n"
                                               "insert into ScreenInfo (ID, Name) with recursive k(x) as "
                                               "(select 100 union all select x + 1 from k where x < 8100) "
                                               "select x, 's' from k;\n"
                                               "insert into ProgramInfo (ID, ScreenId, Name) with recursive k(x) as "
                                               "(select 100 union all select x + 1 from k where x < 8100) "
                                               "select x, 0, 'p' from k;\n"),
              0)
        << "the sqlcipher shell is needed to make the file";
    ASSERT_LT(QFileInfo(file).size(), 1 << 20);
    ExpectRefused(file, kOpenFailed,
                  {"读取此工程所需的工作远超出它的大小", "Reading this project took far more work than its size needs"});
}

TEST(SqlWorkLimit, AnEndlessQueryEndsAtTheBoundAndTheBoundLifts)
{
    TSqlConnection connection;
    connection.OpenInMemory();
    connection.LimitWork(2'000'000);
    const QString endless = QStringLiteral(
        "with recursive k(x) as (select 1 union all select x + 1 from k) select count(*) from k");
    EXPECT_THROW(connection.Prepare(endless).Step(), TSqlError);
    EXPECT_TRUE(connection.WorkLimitReached());
    connection.LimitWork(0);
    EXPECT_FALSE(connection.WorkLimitReached());
    TSqlStatement bounded = connection.Prepare(QStringLiteral(
        "with recursive k(x) as (select 1 union all select x + 1 from k where x < 100000) select count(*) from k"));
    ASSERT_TRUE(bounded.Step());
    EXPECT_EQ(bounded.Int(0), 100000);
}

} // namespace

} // namespace HostileProjectTests
