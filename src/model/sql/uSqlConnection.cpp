#include "sql/uSqlConnection.h"

#include "sql/uSqlError.h"
#include "sql/uSqlStatementCache.h"
#include "sql/uSqliteApi.h"

#include <utility>

TSqlConnection::~TSqlConnection()
{
    Close();
}

TSqlConnection::TSqlConnection(TSqlConnection &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
{
}

TSqlConnection &TSqlConnection::operator=(TSqlConnection &&other) noexcept
{
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

void TSqlConnection::Open(const QString &path, const QByteArray &key)
{
    Close();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    m_db = db;
}

void TSqlConnection::OpenInMemory()
{
    Close();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw TSqlError(QStringLiteral("A database in memory cannot be opened."), rc);
    }
    m_db = db;
}

void TSqlConnection::Close()
{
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
