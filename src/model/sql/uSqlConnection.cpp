#include "sql/uSqlConnection.h"

#include "sql/uSqlError.h"
#include "sql/uSqlStatementCache.h"
#include "sql/uSqliteApi.h"
#include "sql/uSqlPageKeys.h"

#include <QFileInfo>
#include <QUrl>

#include <openssl/crypto.h>

#include <utility>

namespace {

// The progress handler is called after this many steps of the virtual machine.
constexpr int kStepsPerCall = 1000;

} // namespace

TSqlConnection::~TSqlConnection()
{
    Close();
}

TSqlConnection::TSqlConnection(TSqlConnection &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_access(other.m_access), m_workLimit(std::move(other.m_workLimit))
{
}

TSqlConnection &TSqlConnection::operator=(TSqlConnection &&other) noexcept
{
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
        m_access = other.m_access;
        m_workLimit = std::move(other.m_workLimit);
    }
    return *this;
}

namespace {

// SQLite's immutable open: no lock is taken, no journal or WAL file is looked for or made,
// and the file is opened for reading only.
QByteArray ImmutableUri(const QString &path)
{
    return QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
           + QByteArrayLiteral("?immutable=1");
}

sqlite3 *OpenKeyed(const QString &path, const QByteArray &key, TSqlConnection::TAccess access)
{
    sqlite3 *db = nullptr;
    const bool readOnly = access == TSqlConnection::TAccess::ReadOnly;
    const QByteArray name = readOnly ? ImmutableUri(path) : path.toUtf8();
    // A connection serves one thread at a time (its owner's), so SQLite's own lock around
    // every call on it, taken hundreds of thousands of times in a project open, is left out.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                      | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = SqliteMessage(db, rc);
        sqlite3_close(db);
        throw TSqlError(QStringLiteral("The database cannot be opened: ") + text, rc);
    }
    if (!key.isEmpty()) {
        const int krc = sqlite3_key(db, key.constData(), int(key.size()));
        if (krc != SQLITE_OK) {
            sqlite3_close(db);
            throw TSqlError(QStringLiteral("The database key cannot be applied."), krc);
        }
    }
    return db;
}

// The first read of a keyed file is where a key that does not fit shows.
bool Readable(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    bool read = sqlite3_prepare_v2(db, "select count(*) from sqlite_master", -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return read;
}

void Forget(QByteArray &secret)
{
    OPENSSL_cleanse(secret.data(), std::size_t(secret.size()));
    secret.clear();
}

} // namespace

void TSqlConnection::Open(const QString &path, const QByteArray &key, TAccess access)
{
    Close();
    m_access = access;
    if (key.isEmpty()) {
        m_db = OpenKeyed(path, key, access);
        return;
    }
    // A passphrase costs SQLCipher a slow key derivation on every open; the page key it
    // derives is taken from TSqlPageKeys instead, derived once per file salt. A new file
    // gets a fresh salt with that key, exactly as SQLCipher would have made it.
    const QFileInfo info(path);
    const bool existing = info.exists() && info.size() > 0;
    QByteArray raw = TSqlPageKeys::RawKey(key, existing ? TSqlPageKeys::SaltOfFile(path) : TSqlPageKeys::NewSalt());
    if (raw.isEmpty()) {
        m_db = OpenKeyed(path, key, access);
        return;
    }
    sqlite3 *db = OpenKeyed(path, raw, access);
    Forget(raw);
    if (existing && !Readable(db)) {
        // Another key, or no database: SQLCipher derives from the passphrase itself and the
        // caller's first read reports why the file does not open.
        sqlite3_close(db);
        db = OpenKeyed(path, key, access);
    }
    m_db = db;
}

void TSqlConnection::OpenInMemory()
{
    Close();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw TSqlError(QStringLiteral("A database in memory cannot be opened."), rc);
    }
    m_db = db;
    m_access = TAccess::ReadWrite;
}

void TSqlConnection::Close()
{
    if (m_db && m_workLimit)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    m_workLimit.reset();
    if (m_db) {
        // Statements are finalised by their owners first; close_v2 defers if one lingers.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void TSqlConnection::Rekey(const QByteArray &key)
{
    const int rc = sqlite3_rekey(Handle(), key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        throw TSqlError(QStringLiteral("The database cannot be re-keyed: ") + SqliteMessage(m_db, rc), rc);
}

int TSqlConnection::CountWork(void *limit)
{
    auto *work = static_cast<TWorkLimit *>(limit);
    if (work->callsLeft > 0) {
        --work->callsLeft;
        return 0;
    }
    work->reached = true;
    return 1;
}

void TSqlConnection::LimitWork(std::int64_t steps)
{
    sqlite3 *db = Handle();
    if (steps <= 0) {
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        m_workLimit.reset();
        return;
    }
    m_workLimit = std::make_unique<TWorkLimit>();
    m_workLimit->callsLeft = steps / kStepsPerCall;
    sqlite3_progress_handler(db, kStepsPerCall, &TSqlConnection::CountWork, m_workLimit.get());
}

bool TSqlConnection::WorkLimitReached() const { return m_workLimit && m_workLimit->reached; }

sqlite3 *TSqlConnection::Handle() const
{
    if (!m_db)
        throw TSqlError(QStringLiteral("The database is not open."));
    return m_db;
}

TSqlStatement TSqlConnection::Prepare(const QString &sql) const
{
    return TSqlStatement(Handle(), sql);
}

TSqlStatement TSqlConnection::PrepareCached(const QString &sql, TSqlStatementCache &cache) const
{
    return cache.Take(Handle(), sql);
}

void TSqlConnection::Execute(const QString &sql, std::initializer_list<TSqlValue> values) const
{
    TSqlStatement statement = Prepare(sql);
    statement.BindAll(values);
    statement.Execute();
}

std::int64_t TSqlConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(Handle());
}

int TSqlConnection::Changes() const
{
    return sqlite3_changes(Handle());
}
