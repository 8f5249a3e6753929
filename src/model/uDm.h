#pragma once

#include "sql/uSqlConnection.h"
#include "sql/uSqlError.h"
#include "sql/uSqlStatement.h"
#include "sql/uSqlStatementCache.h"
#include "sql/uSqlTransaction.h"
#include "sql/uSqlValue.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

// The settings of the project database. The key enciphers every project file; it is a
// setting whose built-in value is the same for every build, and it is never logged. The
// system configuration installs its values with SetCurrent at start-up; a data module made
// without explicit settings takes the current ones. Safe from any thread.
struct TDmSettings
{
    QString projectKey;

    // The built-in values.
    static TDmSettings Defaults();
    static TDmSettings Current();
    static void SetCurrent(const TDmSettings &settings);
};

// A file refused by Tdm::OpenDatabaseFile: not a project of this program, the wrong key,
// locked or unreadable. The open project, if any, stays as it was. Text() is for the log;
// Reason() and Detail() let the editor say why in the user's language.
class TDbOpenError : public TSqlError
{
public:
    enum class TReason {
        Unreadable,     // the folder, the file or SQLite said no (Text() says what)
        NotAProject,    // not a database, or another key
        Damaged,        // the integrity check found faults
        BeingWritten,   // another program's changes are pending beside it (WAL, journal)
        ForeignObjects, // views, triggers or objects the schema does not have (Detail names them)
        TooMuchWork,    // reading it took far more work than a project of its size needs
        CutShort,       // shorter than its pages or not a whole number of them: cut off or damaged
        Empty,          // no byte at all: it holds no project
    };

    TDbOpenError(TReason reason, const QString &text, int code = 0, const QString &detail = {})
        : TSqlError(text, code), m_reason(reason), m_detail(detail)
    {
    }
    TReason Reason() const { return m_reason; }
    const QString &Detail() const { return m_detail; }

private:
    TReason m_reason;
    QString m_detail;
};

// The project database: one connection to a keyed SQLite file (or a scratch database in
// memory for copies), its tables, schema upgrades and row ids. Interface thread only.
class Tdm
{
public:
    explicit Tdm(TDmSettings settings = TDmSettings::Current());
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // The path of the open project file; empty when closed or on a scratch database.
    const QString &DatabaseFile() const { return m_file; }
    bool IsOpen() const { return m_connection.IsOpen(); }

    // When an open brings an older file's tables up to date.
    enum class TUpgrade {
        Now,        // committed by the open
        WhenLoaded, // in a transaction left open: CommitUpgrade keeps it, DropUpgrade and
                    // Close drop it. Held in memory only: nothing reaches the file before
                    // a commit, not even a journal beside it. An existing file opened
                    // so is only read, never written (its upgrade serves the reading
                    // alone, a commit keeps it in memory), and a file that another
                    // program is still writing (its WAL or journal holds pages) is refused.
    };

    // Empty name: closes. The name of the open file: nothing (unless it was opened to be
    // read only: then it is opened again). Otherwise opens the file,
    // creating an empty keyed project when it does not exist, checks an existing file's
    // integrity and brings its tables up to date. A file that cannot be opened as a
    // project, or is damaged, raises TDbOpenError, is closed and left untouched, and the
    // previous database stays open under its name.
    void OpenDatabaseFile(const QString &fileName, TUpgrade upgrade = TUpgrade::Now);
    // Keeps the upgrade an open with TUpgrade::WhenLoaded made; nothing when none is pending.
    void CommitUpgrade();
    // Drops it: the file stays byte for byte as it was before the open.
    void DropUpgrade();
    // Creates and opens a new project file that a save fills and then moves over its target
    // with ReplaceFile. Nothing reads it before that, and a save that fails or is killed
    // throws it away: its journal is kept in memory, and its tables are made in the
    // transaction the save writes its rows in, ended by CommitUpgrade (one flush to disk).
    // The file has the permission bits Mode from the moment it exists (without a mode:
    // those of any new file). Raises TDbOpenError when the file exists or cannot be made.
    void CreateDraft(const QString &fileName, std::optional<unsigned> mode = std::nullopt);
    bool UpgradePending() const { return m_upgradePending; }
    // A private, empty project database in memory (copies of screens, programs, regions).
    void OpenScratch();
    void Close();

    // Closes the open file, moves it over target in one step and opens it there: the last
    // step of a save that wrote into a temporary file beside the target.
    void ReplaceFile(const QString &target);

    // Re-enciphers the open file with another key and keeps that key for later opens.
    void Rekey(const QString &newKey);

    // The largest ID of the table plus one (1 for an empty table). Raises TSqlError when the
    // table cannot be read, so a save never writes duplicate ids.
    qint32 NextId(const QString &tableName) const;

    TSqlStatement Prepare(const QString &sql) const { return m_connection.Prepare(sql); }
    // Like Prepare, but reuses an earlier statement of the same text: for the statements
    // a save or an open runs once per row. Emptied whenever the connection closes, changes
    // or is re-keyed.
    TSqlStatement PrepareCached(const QString &sql) const { return m_connection.PrepareCached(sql, *m_cache); }
    // The end of reading a whole project after OpenDatabaseFile: the reads of statements
    // left standing on a row (forward cursors) end, and the page cache shrinks back from
    // the room the full read had. An open to read bounds the work of its reads by the
    // file's size until here; ReadLimitReached says whether a read was cut off by it.
    void EndFullRead();
    bool ReadLimitReached() const { return m_connection.WorkLimitReached(); }
    void Execute(const QString &sql, std::initializer_list<TSqlValue> values = {}) const
    {
        m_connection.Execute(sql, values);
    }
    qint64 LastInsertRowId() const { return m_connection.LastInsertRowId(); }
    // For TSqlTransaction: `TSqlTransaction tx(dm.Connection());`
    const TSqlConnection &Connection() const { return m_connection; }

    // Creates missing tables and adds missing columns in one transaction, and records the
    // schema version. Does nothing (and writes nothing) on an up-to-date file.
    static void MigrateSchema(const TSqlConnection &connection);
    // The same work inside a transaction the caller ends; false (and no transaction) when
    // the file is up to date.
    static bool BeginSchemaMigration(const TSqlConnection &connection);
    // SQLite's quick check of the whole file: empty when sound, else its first findings.
    static QString IntegrityProblems(const TSqlConnection &connection);
    // The objects of the file that the schema does not have as they are: views, triggers,
    // tables and indexes of other names, a table of the schema made as something else.
    // Each as its type and name ("view ProgramInfo"); empty for a file of this program.
    static QStringList ForeignObjects(const TSqlConnection &connection);
    // The bound on the work of reading a whole project of that many bytes.
    static std::int64_t ReadWorkFor(qint64 fileBytes);
    static int SchemaVersion(const TSqlConnection &connection);
    // Whether a file's length is no whole number of pages of any size SQLite writes.
    static bool CutShortFile(const QString &fileName);

private:
    enum class TTrust {
        OutsideInput, // any file: checked for damage before it is used
        WrittenHere,  // the file this data module wrote and closed a moment ago
        Draft,        // a new file of CreateDraft
    };
    void Open(const QString &fileName, TUpgrade upgrade, TTrust trust);
    TSqlConnection OpenValidated(const QString &fileName, TUpgrade upgrade, TTrust trust, bool &upgradePending) const;
    void Adopt(TSqlConnection connection);

    TDmSettings m_settings;
    TSqlConnection m_connection;
    // Declared after the connection, so its statements are finalised before it closes.
    std::shared_ptr<TSqlStatementCache> m_cache = TSqlStatementCache::Create();
    static constexpr int kFullReadCacheKiB = 65536;
    static constexpr int kDefaultCacheKiB = 2000; // SQLite's own default
    QString m_file;
    bool m_upgradePending = false;
};
