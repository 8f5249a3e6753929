#include "uDm.h"

#include "rows/uDbSchema.h"
#include "uFileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace {

// The built-in project key, one character per entry, each entry combined with its
// position, so the text never lies in the program as a plain string.
constexpr std::array<quint16, 12> kKeyTable = {0x5A6D, 0x5B35, 0x5C7D, 0x5D72, 0x5E14, 0x5F32,
                                               0x6054, 0x6115, 0x6255, 0x632B, 0x64E6, 0x65B0};

QString BuildDefaultKey()
{
    QString key;
    for (std::size_t i = 0; i < kKeyTable.size(); ++i)
        key += QChar(quint16(kKeyTable[i] ^ quint16(0x5A3C + 0x0107 * i)));
    return key;
}

QSet<QString> ExistingColumns(const TSqlConnection &connection, const TDbTable &table)
{
    QSet<QString> names;
    TSqlStatement info =
        connection.Prepare(QStringLiteral("PRAGMA table_info([") + QLatin1String(table.name) + QStringLiteral("])"));
    while (info.Step())
        names.insert(info.Text(1).toLower());
    return names;
}

struct TSchemaWork
{
    std::vector<const TDbTable *> create;
    std::vector<std::pair<const TDbTable *, const TDbColumn *>> add;
    std::vector<const TDbIndex *> indexes;
    bool IsEmpty() const { return create.empty() && add.empty() && indexes.empty(); }
};

QSet<QString> ExistingIndexes(const TSqlConnection &connection)
{
    QSet<QString> names;
    TSqlStatement rows = connection.Prepare(QStringLiteral("select name from sqlite_master where type = 'index'"));
    while (rows.Step())
        names.insert(rows.Text(0).toLower());
    return names;
}

TSchemaWork FindSchemaWork(const TSqlConnection &connection)
{
    TSchemaWork work;
    for (const TDbTable &table : TDbSchema::Tables()) {
        const QSet<QString> have = ExistingColumns(connection, table);
        if (have.isEmpty()) {
            work.create.push_back(&table);
            continue;
        }
        if (!have.contains(QStringLiteral("id")))
            throw TDbOpenError(TDbOpenError::TReason::NotAProject,
                               QStringLiteral("The table %1 has no ID column; the file is not a project.")
                                   .arg(QLatin1String(table.name)));
        for (const TDbColumn &column : table.columns)
            if (!have.contains(QString::fromLatin1(column.name).toLower()))
                work.add.emplace_back(&table, &column);
    }
    const QSet<QString> indexes = ExistingIndexes(connection);
    for (const TDbIndex &index : TDbSchema::Indexes())
        if (!indexes.contains(QString::fromLatin1(index.name).toLower()))
            work.indexes.push_back(&index);
    return work;
}

// Begins a transaction and does Work in it; when Work fails, none of it stays.
template <typename TWork>
void BeginTransaction(const TSqlConnection &connection, TWork work)
{
    connection.Execute(QStringLiteral("begin transaction"));
    try {
        work();
    } catch (...) {
        try {
            connection.Execute(QStringLiteral("rollback transaction"));
        } catch (const TSqlError &) {
        }
        throw;
    }
}

// A table of the file that lacks columns, seen through a view of the same name in the
// temporary schema (looked up before the file's): its rows with the missing columns at
// their defaults, as if they had been added.
QString ShadowStatement(const TDbTable &table, const std::vector<const TDbColumn *> &missing)
{
    QStringList added;
    for (const TDbColumn *column : missing)
        added << QString((column->defaultValue ? QLatin1String(column->defaultValue) : QLatin1String("NULL"))
                         + QStringLiteral(" AS [") + QLatin1String(column->name) + QLatin1Char(']'));
    const QString name = QLatin1Char('[') + QLatin1String(table.name) + QLatin1Char(']');
    return QStringLiteral("CREATE TEMP VIEW ") + name + QStringLiteral(" AS SELECT *, ")
           + added.join(QStringLiteral(", ")) + QStringLiteral(" FROM main.") + name;
}

// What a file that is only read lacks of the tables, made in the connection's temporary
// schema: missing tables empty, missing columns through views. Indexes and the version
// are the next save's to write. False (and no transaction) when nothing is missing.
bool BeginReadingMigration(const TSqlConnection &connection)
{
    const TSchemaWork work = FindSchemaWork(connection);
    if (work.create.empty() && work.add.empty())
        return false;
    BeginTransaction(connection, [&] {
        for (const TDbTable *table : work.create)
            connection.Execute(TDbSchema::CreateStatement(*table, true));
        for (std::size_t first = 0; first < work.add.size();) {
            const TDbTable *table = work.add[first].first;
            std::vector<const TDbColumn *> missing;
            for (; first < work.add.size() && work.add[first].first == table; ++first)
                missing.push_back(work.add[first].second);
            connection.Execute(ShadowStatement(*table, missing));
        }
    });
    return true;
}

// Changes another program has not finished: pages in a WAL file, or a journal that still
// holds the pages of a write in progress or cut short. A file read as it lies on disk
// would be read without them.
bool PendingForeignChanges(const QString &fileName)
{
    if (QFileInfo(QString(fileName + QStringLiteral("-wal"))).size() > 0)
        return true;
    QFile journal(fileName + QStringLiteral("-journal"));
    static const QByteArray kJournalMagic = QByteArray::fromHex("d9d505f920a163d7");
    return journal.open(QIODevice::ReadOnly) && journal.read(kJournalMagic.size()) == kJournalMagic;
}

QMutex settingsLock;

TDmSettings &StoredSettings()
{
    static TDmSettings settings = TDmSettings::Defaults();
    return settings;
}

} // namespace

TDmSettings TDmSettings::Defaults()
{
    return TDmSettings{BuildDefaultKey()};
}

TDmSettings TDmSettings::Current()
{
    QMutexLocker locker(&settingsLock);
    return StoredSettings();
}

void TDmSettings::SetCurrent(const TDmSettings &settings)
{
    QMutexLocker locker(&settingsLock);
    StoredSettings() = settings.projectKey.isEmpty() ? Defaults() : settings;
}

Tdm::Tdm(TDmSettings settings)
    : m_settings(std::move(settings))
{
}

Tdm::~Tdm()
{
    Close();
}

void Tdm::Adopt(TSqlConnection connection)
{
    m_cache->Clear();
    m_connection = std::move(connection);
}

QString Tdm::IntegrityProblems(const TSqlConnection &connection)
{
    // A few findings are enough to refuse; the check stops after them.
    TSqlStatement check = connection.Prepare(QStringLiteral("PRAGMA quick_check(5)"));
    QStringList findings;
    while (check.Step()) {
        const QString line = check.Text(0);
        if (line.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            findings << line;
    }
    return findings.join(QStringLiteral("; "));
}

QStringList Tdm::ForeignObjects(const TSqlConnection &connection)
{
    // SQLite's own tables: the counters of AUTOINCREMENT and the statistics of ANALYZE.
    static const QStringList kSqliteTables = {QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"),
                                              QStringLiteral("sqlite_stat2"), QStringLiteral("sqlite_stat3"),
                                              QStringLiteral("sqlite_stat4")};
    const auto isIndexOfSchema = [](const QString &name) {
        if (name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive))
            return true;
        for (const TDbIndex &index : TDbSchema::Indexes())
            if (name.compare(QLatin1String(index.name), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList foreign;
    TSqlStatement objects = connection.Prepare(QStringLiteral("select type, name, tbl_name from main.sqlite_master"));
    while (objects.Step()) {
        const QString type = objects.Text(0), name = objects.Text(1), table = objects.Text(2);
        const bool known =
            type == QLatin1String("table")
                ? TDbSchema::FindTable(name) || kSqliteTables.contains(name, Qt::CaseInsensitive)
                : type == QLatin1String("index") && isIndexOfSchema(name) && TDbSchema::FindTable(table);
        if (!known)
            foreign << type + QLatin1Char(' ') + name;
    }
    return foreign;
}

bool Tdm::CutShortFile(const QString &fileName)
{
    // A database file is made of whole pages, and every page size SQLite writes is a
    // multiple of its smallest, 512 bytes.
    constexpr qint64 kPageBytes = 512;
    const QFileInfo info(fileName);
    return info.isFile() && info.size() % kPageBytes != 0;
}

std::int64_t Tdm::ReadWorkFor(qint64 fileBytes)
{
    // A project's read takes well under a step a byte (each row is found through its ID
    // and read once: a quarter of a step a byte was measured); the bound leaves a thousand
    // times that, and some fifty million steps (a second or so) for the smallest files.
    constexpr std::int64_t kFloor = 50'000'000, kPerByte = 256;
    return kFloor + std::max<qint64>(0, fileBytes) * kPerByte;
}

TSqlConnection Tdm::OpenValidated(const QString &fileName, TUpgrade upgrade, TTrust trust, bool &upgradePending) const
{
    const QFileInfo info(fileName);
    if (!info.dir().exists())
        throw TDbOpenError(TDbOpenError::TReason::Unreadable,
                           QStringLiteral("The folder of the project does not exist: ") + info.absolutePath());
    const bool existed = info.exists();
    if (existed && !info.isFile())
        throw TDbOpenError(TDbOpenError::TReason::Unreadable, QStringLiteral("The project path is not a file: ") + fileName);

    // A draft is the empty file CreateDraft has just made; removed again when it fails.
    const bool fresh = !existed || trust == TTrust::Draft;
    if (trust == TTrust::Draft && (!existed || info.size() != 0))
        throw TDbOpenError(TDbOpenError::TReason::Unreadable, QStringLiteral("The draft of a project exists already: ") + fileName);

    // An existing file that is opened to be read is read as it lies on disk and never
    // written, whatever its header asks for (a WAL file is not switched back, and no
    // journal, WAL or shared-memory file is made beside it).
    const bool readOnly = existed && trust == TTrust::OutsideInput && upgrade == TUpgrade::WhenLoaded;
    // SQLite would take an empty file for a new, empty project.
    if (readOnly && info.size() == 0)
        throw TDbOpenError(TDbOpenError::TReason::Empty, QStringLiteral("The project file is empty: ") + fileName);
    if (readOnly && PendingForeignChanges(fileName))
        throw TDbOpenError(TDbOpenError::TReason::BeingWritten,
                           QStringLiteral("The project is being written by another program, or its last change "
                                          "was cut short: ")
                               + fileName);
    TSqlConnection connection;
    try {
        connection.Open(fileName, m_settings.projectKey.toUtf8(),
                        readOnly ? TSqlConnection::TAccess::ReadOnly : TSqlConnection::TAccess::ReadWrite);
        // A draft is thrown away when its save fails: no journal goes beside it, and no
        // changed page is written to it before the commit.
        if (readOnly)
            connection.Execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
        else if (trust == TTrust::Draft || upgrade == TUpgrade::WhenLoaded)
            connection.Execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        if (trust != TTrust::Draft && upgrade == TUpgrade::WhenLoaded && !readOnly)
            connection.Execute(QStringLiteral("PRAGMA cache_spill = false"));
        // The check below reads every page of a project, and the open reads them all again:
        // with room for a large project's pages, each is read and deciphered once. The
        // room is given back when the read is over (EndFullRead).
        if (trust == TTrust::OutsideInput)
            connection.Execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kFullReadCacheKiB));
        // With a page codec a wrong key or a foreign file connects fine and fails only at
        // the first read of the first page.
        connection.Prepare(QStringLiteral("select count(*) from sqlite_master")).Step();
        // Anyone can write a project file with the built-in key, so an existing file is
        // outside input: a damaged b-tree can make a read loop for ever. SQLite's quick
        // check refuses such a file before any row is read.
        if (existed && trust == TTrust::OutsideInput) {
            const QString problems = IntegrityProblems(connection);
            if (!problems.isEmpty())
                throw TDbOpenError(TDbOpenError::TReason::Damaged,
                                   QStringLiteral("The project file is damaged: ")
                                       + fileName + QStringLiteral(" (") + problems
                                       + QLatin1Char(')'));
            // A view or trigger under a table's name runs whatever SQL it holds, a query
            // without end among them, whenever the table is read: only tables and indexes
            // of the schema are read from.
            const QStringList foreign = ForeignObjects(connection);
            if (!foreign.isEmpty())
                throw TDbOpenError(TDbOpenError::TReason::ForeignObjects,
                                   QStringLiteral("The project file holds objects this program does not know: ")
                                       + fileName + QStringLiteral(" (") + foreign.join(QStringLiteral(", "))
                                       + QLatin1Char(')'),
                                   0, foreign.join(QStringLiteral(", ")));
        }
        // Whatever else a file from outside holds, its reading ends: its work is bounded
        // by its size until the whole project is read (EndFullRead).
        if (readOnly)
            connection.LimitWork(ReadWorkFor(info.size()));
    } catch (const TDbOpenError &error) {
        connection.Close();
        if (existed && error.Reason() == TDbOpenError::TReason::Damaged && CutShortFile(fileName))
            throw TDbOpenError(TDbOpenError::TReason::CutShort, error.Text(), error.Code());
        throw;
    } catch (const TSqlError &error) {
        connection.Close();
        if (fresh)
            QFile::remove(fileName);
        if (existed && !fresh && CutShortFile(fileName))
            throw TDbOpenError(TDbOpenError::TReason::CutShort,
                               QStringLiteral("The project file is cut short or damaged: ") + fileName
                                   + QStringLiteral(" (") + error.Text() + QLatin1Char(')'),
                               error.Code());
        // SQLITE_NOTADB: a foreign file or another key. Anything else (busy, locked, I/O)
        // keeps SQLite's own reason.
        constexpr int kNotADatabase = 26;
        constexpr int kCorrupt = 11;
        if ((error.Code() & 0xFF) == kCorrupt)
            throw TDbOpenError(TDbOpenError::TReason::Damaged,
                               QStringLiteral("The project file is damaged: ")
                                   + fileName + QStringLiteral(" (") + error.Text()
                                   + QLatin1Char(')'),
                               error.Code());
        if (error.Code() == kNotADatabase)
            throw TDbOpenError(TDbOpenError::TReason::NotAProject,
                               QStringLiteral("The file is not a project of this program, or its key does not "
                                              "match: ")
                                   + fileName,
                               error.Code());
        throw TDbOpenError(TDbOpenError::TReason::Unreadable,
                           QStringLiteral("The project cannot be read: ")
                               + fileName + QStringLiteral(" (") + error.Text()
                               + QLatin1Char(')'),
                           error.Code());
    }
    try {
        if (readOnly)
            upgradePending = BeginReadingMigration(connection);
        else if (upgrade == TUpgrade::Now)
            MigrateSchema(connection);
        else
            upgradePending = BeginSchemaMigration(connection);
    } catch (const TSqlError &error) {
        connection.Close();
        if (fresh)
            QFile::remove(fileName);
        throw TDbOpenError(TDbOpenError::TReason::Unreadable,
                           QStringLiteral("The project cannot be brought up to date: ") + error.Text(), error.Code());
    }
    return connection;
}

void Tdm::OpenDatabaseFile(const QString &fileName, TUpgrade upgrade)
{
    Open(fileName, upgrade, TTrust::OutsideInput);
}

void Tdm::Open(const QString &fileName, TUpgrade upgrade, TTrust trust)
{
    if (fileName.isEmpty()) {
        Close();
        return;
    }
    // A file that is only read is read again: it was read without locks, so another
    // program may have changed it since.
    if (fileName == m_file && IsOpen() && !m_connection.IsReadOnly())
        return;
    bool pending = false;
    TSqlConnection opened = OpenValidated(fileName, upgrade, trust, pending);
    Close();
    Adopt(std::move(opened));
    m_file = fileName;
    m_upgradePending = pending;
}

void Tdm::CreateDraft(const QString &fileName, std::optional<unsigned> mode)
{
    // Made here, so the file never exists with other bits than the project's.
    if (!TFileModes::CreateEmpty(fileName, mode))
        throw TDbOpenError(TDbOpenError::TReason::Unreadable, QStringLiteral("The draft of a project cannot be made: ") + fileName);
    try {
        Open(fileName, TUpgrade::WhenLoaded, TTrust::Draft);
    } catch (...) {
        QFile::remove(fileName);
        throw;
    }
}

void Tdm::EndFullRead()
{
    if (!IsOpen())
        return;
    m_connection.LimitWork(0);
    m_cache->ResetIdle();
    m_connection.Execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kDefaultCacheKiB));
    // Every row is in the model now: the pages the read went through are given back, not
    // held for reads that an open project does not make.
    m_connection.Execute(QStringLiteral("PRAGMA shrink_memory"));
}

void Tdm::DropUpgrade()
{
    if (!m_upgradePending)
        return;
    m_upgradePending = false;
    m_cache->Clear();
    m_connection.Execute(QStringLiteral("rollback transaction"));
}

void Tdm::CommitUpgrade()
{
    if (!m_upgradePending)
        return;
    m_connection.Execute(QStringLiteral("commit transaction"));
    m_upgradePending = false;
}

void Tdm::OpenScratch()
{
    TSqlConnection scratch;
    scratch.OpenInMemory();
    MigrateSchema(scratch);
    Close();
    Adopt(std::move(scratch));
    m_file.clear();
}

void Tdm::Close()
{
    m_cache->Clear();
    if (m_upgradePending) {
        m_upgradePending = false;
        try {
            // The file was not taken: it stays as it was before the open.
            m_connection.Execute(QStringLiteral("rollback transaction"));
        } catch (const TSqlError &) {
            // Closing rolls back all the same.
        }
    }
    m_connection.Close();
    m_file.clear();
}

void Tdm::ReplaceFile(const QString &target)
{
    if (!IsOpen() || m_file.isEmpty())
        throw TSqlError(QStringLiteral("No project file is open."));
    const QString source = m_file;
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return;
    Close();
    // rename(2) replaces the target in one step: readers see the old file or the new one.
    // The file is the one this data module just wrote and closed: it needs no integrity
    // check before it is opened again.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        Open(source, TUpgrade::Now, TTrust::WrittenHere);
        throw TSqlError(QStringLiteral("The project cannot be moved to ") + target);
    }
    Open(target, TUpgrade::Now, TTrust::WrittenHere);
}

void Tdm::Rekey(const QString &newKey)
{
    if (!IsOpen() || m_file.isEmpty())
        throw TSqlError(QStringLiteral("No project file is open."));
    if (newKey.isEmpty())
        throw TSqlError(QStringLiteral("A project key cannot be empty."));
    m_cache->Clear();
    m_connection.Rekey(newKey.toUtf8());
    m_settings.projectKey = newKey;
}

qint32 Tdm::NextId(const QString &tableName) const
{
    const TDbTable *table = TDbSchema::FindTable(tableName);
    if (!table)
        throw TSqlError(QStringLiteral("Unknown table: ") + tableName);
    TSqlStatement query =
        PrepareCached(QStringLiteral("select max(ID) from [") + QLatin1String(table->name) + QLatin1Char(']'));
    const qint64 largest = query.Step() ? query.Int64(0) : 0;
    if (largest < 0 || largest >= std::numeric_limits<qint32>::max())
        throw TSqlError(QStringLiteral("The table %1 has no free row id.").arg(QLatin1String(table->name)));
    return qint32(largest + 1);
}

int Tdm::SchemaVersion(const TSqlConnection &connection)
{
    TSqlStatement query = connection.Prepare(QStringLiteral("PRAGMA user_version"));
    return query.Step() ? query.Int(0) : 0;
}

bool Tdm::BeginSchemaMigration(const TSqlConnection &connection)
{
    const TSchemaWork work = FindSchemaWork(connection);
    const int version = SchemaVersion(connection);
    if (work.IsEmpty() && version >= TDbSchema::kVersion)
        return false;
    BeginTransaction(connection, [&] {
        for (const TDbTable *table : work.create)
            connection.Execute(TDbSchema::CreateStatement(*table));
        for (const auto &[table, column] : work.add)
            connection.Execute(TDbSchema::AddColumnStatement(*table, *column));
        for (const TDbIndex *index : work.indexes) {
            try {
                connection.Execute(TDbSchema::CreateStatement(*index));
            } catch (const TSqlError &) {
                // Only reading gets slower without it (a file whose table is a view, say);
                // the failed statement alone is undone.
            }
        }
        if (version < TDbSchema::kVersion)
            connection.Execute(QStringLiteral("PRAGMA user_version = %1").arg(TDbSchema::kVersion));
    });
    return true;
}

void Tdm::MigrateSchema(const TSqlConnection &connection)
{
    if (BeginSchemaMigration(connection))
        connection.Execute(QStringLiteral("commit transaction"));
}
