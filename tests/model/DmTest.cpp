/*
 * Tests how Tdm opens, creates, upgrades, refuses, rekeys and moves an encrypted project database,
 * and how values and transactions pass through it. Each test begins with a fresh project.qdp open
 * in dm inside its own temporary folder, so dm can be switched to other files and checked for
 * still being usable after a refusal. Tables and Columns ask SQLite what a file really holds, to
 * be compared with TDbSchema. NextId serves throughout as a short probe for whether rows are
 * present and the connection works. The sqlcipher shell gives a second opinion on the file format
 * that does not depend on the program's own code.
 */
#include "DmTestFixture.h"

#include "rows/uDbSchema.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Views and indexes are left out by the type filter, so the size of the set can be compared with
// the 25 tables of the schema.
QSet<QString> Tables(const TSqlConnection &c)
{
    QSet<QString> names;
    TSqlStatement q = c.Prepare(QStringLiteral("select name from sqlite_master where type = 'table'"));
    while (q.Step())
        names.insert(q.Text(0));
    return names;
}

// Gives the column names in the order they were declared, or an empty list when the table does not
// exist.
QStringList Columns(const Tdm &dm, const QString &table)
{
    QStringList names;
    TSqlStatement q = dm.Prepare(QStringLiteral("PRAGMA table_info([%1])").arg(table));
    // Field 0 of each row is the column's position and field 1 its name.
    while (q.Step())
        names << q.Text(1);
    return names;
}

} // namespace

class DmTest : public DmTestFixture
{
};

TEST_F(DmTest, NewFileHasEveryTableWithItsColumnsAndVersion)
{
    ASSERT_TRUE(dm.IsOpen());
    EXPECT_EQ(dm.DatabaseFile(), Path(QStringLiteral("project.qdp")));
    const QSet<QString> have = Tables(dm.Connection());
    ASSERT_EQ(TDbSchema::Tables().size(), 25u);
    for (const TDbTable &t : TDbSchema::Tables()) {
        ASSERT_TRUE(have.contains(QLatin1String(t.name))) << t.name;
        QStringList expected;
        for (const TDbColumn &c : t.columns)
            expected << QLatin1String(c.name);
        // Lists are compared, so a column in the wrong place fails just as a missing one does.
        EXPECT_EQ(Columns(dm, QLatin1String(t.name)), expected) << t.name;
    }
    EXPECT_EQ(Tdm::SchemaVersion(dm.Connection()), TDbSchema::kVersion);
}

TEST_F(DmTest, OlderFileGetsMissingTablesAndColumnsWithTheirDefaults)
{
    const QString old = Path(QStringLiteral("old.qdp"));
    // The file starts with three tables at schema version 0, so this open has to add 22 tables as
    // well as the later columns.
    WriteOlderProject(old);
    dm.OpenDatabaseFile(old);
    EXPECT_EQ(Tables(dm.Connection()).size(), 25);
    EXPECT_EQ(Tdm::SchemaVersion(dm.Connection()), TDbSchema::kVersion);

    ExpectOlderProjectValues(dm);

    // The row was there before the upgrade; its name must survive, including characters outside
    // ASCII.
    TSqlStatement name = dm.Prepare(QStringLiteral("select Name from ScreenInfo"));
    ASSERT_TRUE(name.Step());
    EXPECT_EQ(name.Text(0), QStringLiteral("屏幕1"));

    // A second open of the migrated file changes nothing.
    dm.Close();
    // Read after Close, so that the bytes compared are those of a finished file with no connection
    // on it.
    const QByteArray migrated = ReadAll(old);
    dm.OpenDatabaseFile(old);
    dm.Close();
    EXPECT_EQ(ReadAll(old), migrated);
}

TEST_F(DmTest, RefusedFilesAreUntouchedAndTheOpenProjectStays)
{
    const QString wrongKey = Path(QStringLiteral("wrongkey.qdp"));
    {
        // The connection lives in a block of its own so that it is closed before the file is read
        // and opened below. The table is a real one of the schema, which leaves the key as the
        // reason for refusal.
        TSqlConnection c;
        c.Open(wrongKey, "another key");
        c.Execute(QStringLiteral("create table ScreenInfo (ID INTEGER PRIMARY KEY, Name VARCHAR(80))"));
    }
    const QString plain = Path(QStringLiteral("plain.qdp"));
    {
        TSqlConnection c;
        c.Open(plain, QByteArray());
        c.Execute(QStringLiteral("create table ScreenInfo (ID INTEGER PRIMARY KEY, Name VARCHAR(80))"));
    }
    const QString text = Path(QStringLiteral("notes.qdp"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString folder = Path(QStringLiteral("afolder.qdp"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QString current = dm.DatabaseFile();
    for (const QString &file : {wrongKey, plain, text, folder, Path(QStringLiteral("missing/dir/x.qdp"))}) {
        // ReadAll gives an empty array for the folder and for the missing path, so for these two
        // the comparison says little; the exists check after the loop covers the missing path.
        const QByteArray before = ReadAll(file);
        EXPECT_THROW(dm.OpenDatabaseFile(file), TDbOpenError) << file.toStdString();
        EXPECT_EQ(ReadAll(file), before) << file.toStdString();
        EXPECT_EQ(dm.DatabaseFile(), current);
        EXPECT_TRUE(dm.IsOpen());
        // The answer 1 comes from the empty ScreenInfo of the project that was open before, which
        // shows that its connection still works and not just that its name was kept.
        EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing/dir/x.qdp"))));

    // The loop has already asserted that this open throws; here the message is checked for telling
    // a wrong key apart from other failures.
    try {
        dm.OpenDatabaseFile(wrongKey);
    } catch (const TDbOpenError &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("key does not match"))) << e.what();
    }
}

TEST_F(DmTest, ALockedProjectIsRefusedWithItsReason)
{
    const QString locked = Path(QStringLiteral("locked.qdp"));
    {
        // Creates a valid project and lets go of it at the end of the block, so that the holder
        // can take the exclusive lock.
        Tdm writer;
        writer.OpenDatabaseFile(locked);
    }
    TSqlConnection holder;
    holder.Open(locked, TDmSettings::Defaults().projectKey.toUtf8());
    holder.Execute(QStringLiteral("begin exclusive"));
    try {
        dm.OpenDatabaseFile(locked);
        ADD_FAILURE() << "opened a locked file";
    } catch (const TDbOpenError &e) {
        // The key is right in this case, so the message has to speak of reading and not of the
        // key.
        EXPECT_TRUE(e.Text().contains(QStringLiteral("cannot be read"))) << e.what();
    }
    holder.Execute(QStringLiteral("rollback"));
    // Once the lock is released the same call succeeds, so a refusal leaves nothing behind that
    // blocks a later try.
    dm.OpenDatabaseFile(locked);
    EXPECT_EQ(dm.DatabaseFile(), locked);
}

TEST_F(DmTest, MigrationIsAllOrNothing)
{
    // RegionInfo is a view here: adding its columns fails after other tables were created in
    // the same transaction, so the open is refused and nothing of it stays in the file.
    const QString odd = Path(QStringLiteral("odd.qdp"));
    {
        TSqlConnection c;
        c.Open(odd, TDmSettings::Defaults().projectKey.toUtf8());
        c.Execute(QStringLiteral("create view RegionInfo as select 1 as ID"));
    }
    const QByteArray before = ReadAll(odd);
    EXPECT_THROW(dm.OpenDatabaseFile(odd), TDbOpenError);
    // Equal bytes prove the rollback: the tables created before the failing step are not in the
    // file.
    EXPECT_EQ(ReadAll(odd), before);
    EXPECT_NE(dm.DatabaseFile(), odd);

    // An empty file (as a temporary file starts) becomes a project.
    const QString empty = Path(QStringLiteral("empty.qdp"));
    {
        QFile f(empty);
        // Opening for writing is enough to create the file, with a length of zero.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dm.OpenDatabaseFile(empty);
    EXPECT_EQ(dm.DatabaseFile(), empty);
    EXPECT_EQ(Tables(dm.Connection()).size(), 25);
}

TEST_F(DmTest, OpenRulesForEmptyAndSameName)
{
    const QString file = dm.DatabaseFile();
    dm.Execute(QStringLiteral("insert into ScreenInfo (ID, Name) values (1, 'a')"));
    dm.OpenDatabaseFile(file); // the same name: nothing happens, no reconnect
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 2);
    // An empty name closes the project instead of failing. After that NextId raises, and opening
    // the file again brings the stored row back.
    dm.OpenDatabaseFile(QString());
    EXPECT_FALSE(dm.IsOpen());
    EXPECT_TRUE(dm.DatabaseFile().isEmpty());
    EXPECT_THROW(dm.NextId(QStringLiteral("ScreenInfo")), TSqlError);
    dm.OpenDatabaseFile(file);
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 2);
}

TEST_F(DmTest, NextIdFollowsTheLargestIdAndRaisesForUnknownTables)
{
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 1);
    dm.Execute(QStringLiteral("insert into ScreenInfo (ID) values (?)"), {SqlInt(7)});
    dm.Execute(QStringLiteral("insert into ScreenInfo (ID) values (?)"), {SqlInt(3)});
    // The result is the largest ID plus one: with 7 and then 3 inserted it is 8, not 4 from the
    // last insert or 3 from the row count.
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 8);
    EXPECT_EQ(dm.NextId(QStringLiteral("screeninfo")), 8);
    EXPECT_THROW(dm.NextId(QStringLiteral("NoSuchTable")), TSqlError);
    // The name must match a table as a whole, so SQL appended to a real name raises like an
    // unknown table.
    EXPECT_THROW(dm.NextId(QStringLiteral("ScreenInfo; drop table ScreenInfo")), TSqlError);
    // A table the schema knows but the file has lost raises too; answering 1 would hide the
    // damage.
    dm.Execute(QStringLiteral("drop table DisplayInfo"));
    EXPECT_THROW(dm.NextId(QStringLiteral("DisplayInfo")), TSqlError);
}

TEST_F(DmTest, TransactionRollsBackUnlessCommitted)
{
    try {
        // The exception destroys tx before any Commit, and its destructor rolls the insert back,
        // so the table is empty again and NextId gives 1.
        TSqlTransaction tx(dm.Connection());
        dm.Execute(QStringLiteral("insert into ScreenInfo (ID, Name) values (1, 'gone')"));
        throw std::runtime_error("half way");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 1);
    {
        TSqlTransaction tx(dm.Connection());
        dm.Execute(QStringLiteral("insert into ScreenInfo (ID, Name) values (5, 'kept')"));
        // Commit has to come before the block ends; the row with ID 5 then stays and the next ID
        // is 6.
        tx.Commit();
    }
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 6);
}

TEST_F(DmTest, ValuesTravelBoundIncludingBlobsQuotesAndNulls)
{
    // The bytes run from 0 to 255 and then start again, ending at 43. Zero bytes come first and
    // again at index 256, so code that treated the data as a C string would cut it short.
    QByteArray blob(300, '\0');
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = char(i);
    const QString hostile = QStringLiteral("x'); drop table ScreenInfo; --");
    dm.Execute(QStringLiteral("insert into ScreenBackgroundMusic (ScreenId, MusicFileName, MusicData) values (?, ?, ?)"),
               {SqlInt(2), SqlText(hostile), SqlBlob(blob)});
    // The insert names no ID, so SQLite assigns it: 1 for this row and 2 for the next, which is
    // the order the select below relies on.
    EXPECT_EQ(dm.LastInsertRowId(), 1);
    dm.Execute(QStringLiteral("insert into ScreenBackgroundMusic (ScreenId, MusicFileName, MusicData) values (?, ?, ?)"),
               {SqlNull(), SqlText(QString()), SqlBlob(QByteArray())});
    EXPECT_EQ(dm.LastInsertRowId(), 2);

    TSqlStatement q = dm.Prepare(QStringLiteral("select ScreenId, MusicFileName, MusicData from ScreenBackgroundMusic order by ID"));
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Int(0), 2);
    EXPECT_EQ(q.Text(1), hostile);
    EXPECT_EQ(q.Blob(2), blob);
    ASSERT_TRUE(q.Step());
    EXPECT_TRUE(q.IsNull(0));
    EXPECT_FALSE(q.IsNull(2)); // an empty blob is a blob, not NULL
    EXPECT_TRUE(q.Blob(2).isEmpty());
    EXPECT_FALSE(q.Step());
    // ScreenInfo can still be queried, so the quoted text was stored as a value and not run as
    // SQL.
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 1);
}

TEST_F(DmTest, SqlcipherShellOpensTheFileOnlyWithTheProjectKey)
{
    dm.Execute(QStringLiteral("insert into ScreenInfo (ID, Name) values (1, ?)"), {SqlText(QStringLiteral("Front"))});
    const QString file = dm.DatabaseFile();
    // Closed first, so that the shell works on a finished file that nobody else has open.
    dm.Close();

    QByteArray out;
    ASSERT_EQ(RunSqlcipher(file, KeyPragma() + "select Name from ScreenInfo;\nselect count(*) from sqlite_master where type='table';\n", &out), 0);
    EXPECT_EQ(out, QByteArray("Front\n25\n"));

    EXPECT_NE(RunSqlcipher(file, "select count(*) from sqlite_master;\n", &out), 0);
    EXPECT_NE(RunSqlcipher(file, "PRAGMA key='wrong key';\nselect count(*) from sqlite_master;\n", &out), 0);

    // The other way round: a file the shell keyed with the project key opens here, and
    // twice (the second open takes the page key derived by the first).
    const QString made = Path(QStringLiteral("made.qdp"));
    ASSERT_EQ(RunSqlcipher(made, KeyPragma() + "create table ScreenInfo (ID INTEGER PRIMARY KEY, Name VARCHAR(80));\n"
                                               "insert into ScreenInfo values (4, 'Side');\n"),
              0);
    // The first pass also adds the tables the shell did not create, so the second one opens a file
    // this program has already written to.
    for (int open = 0; open < 2; ++open) {
        Tdm reader;
        reader.OpenDatabaseFile(made);
        TSqlStatement q = reader.Prepare(QStringLiteral("select Name from ScreenInfo where ID = 4"));
        ASSERT_TRUE(q.Step());
        EXPECT_EQ(q.Text(0), QStringLiteral("Side"));
    }
    Tdm wrongKey(TDmSettings{QStringLiteral("another key")});
    EXPECT_THROW(wrongKey.OpenDatabaseFile(made), TDbOpenError);
}

TEST_F(DmTest, RekeyChangesTheFileKey)
{
    const QString file = dm.DatabaseFile();
    dm.Rekey(QStringLiteral("Another-Key1"));
    dm.Close();
    // The former key must stop working in the shell as well, which shows that the file itself was
    // encrypted anew.
    EXPECT_NE(RunSqlcipher(file, KeyPragma() + "select count(*) from sqlite_master;\n"), 0);
    QByteArray out;
    ASSERT_EQ(RunSqlcipher(file, "PRAGMA key='Another-Key1';\nselect count(*) from sqlite_master where type='table';\n", &out), 0);
    EXPECT_EQ(out, QByteArray("25\n"));
    // This data module kept the new key; one with the built-in key refuses the file, one
    // made after the key setting changed opens it.
    dm.OpenDatabaseFile(file);
    EXPECT_TRUE(dm.IsOpen());
    Tdm builtIn;
    EXPECT_THROW(builtIn.OpenDatabaseFile(file), TDbOpenError);
    // A Tdm takes its key when it is constructed. The current settings are shared by the whole
    // process, so they are changed just for that one construction and reset at once; configured
    // still opens the file afterwards with the key it took.
    TDmSettings::SetCurrent(TDmSettings{QStringLiteral("Another-Key1")});
    Tdm configured;
    TDmSettings::SetCurrent(TDmSettings{}); // an empty key falls back to the built-in one
    EXPECT_EQ(TDmSettings::Current().projectKey, TDmSettings::Defaults().projectKey);
    dm.Close();
    configured.OpenDatabaseFile(file);
    EXPECT_TRUE(configured.IsOpen());
}

TEST_F(DmTest, ReplaceFileMovesTheProjectOverTheTargetInOneStep)
{
    const QString target = Path(QStringLiteral("target.qdp"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The target already exists with other content, so the move has to overwrite it.
        f.write("previous");
    }
    const QString temp = dm.DatabaseFile();
    dm.Execute(QStringLiteral("insert into ScreenInfo (ID, Name) values (1, 'new')"));
    dm.ReplaceFile(target);
    EXPECT_EQ(dm.DatabaseFile(), target);
    // The file was moved and not copied: the old name is gone, while dm carries on under the new
    // name with its rows.
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 2);

    // A move that fails raises and leaves the project open where it was, with its row still
    // readable.
    EXPECT_THROW(dm.ReplaceFile(Path(QStringLiteral("no/such/folder/x.qdp"))), TSqlError);
    EXPECT_EQ(dm.DatabaseFile(), target);
    EXPECT_EQ(dm.NextId(QStringLiteral("ScreenInfo")), 2);
}

TEST_F(DmTest, ScratchDatabaseHasTheSchemaAndNoFile)
{
    Tdm scratch;
    scratch.OpenScratch();
    EXPECT_TRUE(scratch.IsOpen());
    // An open scratch database has no file name, so an empty DatabaseFile does not mean closed;
    // ask IsOpen for that.
    EXPECT_TRUE(scratch.DatabaseFile().isEmpty());
    EXPECT_EQ(Tables(scratch.Connection()).size(), 25);
    EXPECT_EQ(scratch.NextId(QStringLiteral("RegionInfo")), 1);
    // There is no file to move, so ReplaceFile raises.
    EXPECT_THROW(scratch.ReplaceFile(Path(QStringLiteral("x.qdp"))), TSqlError);
}
