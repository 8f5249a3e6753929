#pragma once

#include "uSqlStatement.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>

struct sqlite3;
class TSqlStatementCache;

// One open SQLite (SQLCipher) database, closed when the object goes. Used by one thread at
// a time.
class TSqlConnection
{
public:
    TSqlConnection() = default;
    ~TSqlConnection();
    TSqlConnection(TSqlConnection &&other) noexcept;
    TSqlConnection &operator=(TSqlConnection &&other) noexcept;
    TSqlConnection(const TSqlConnection &) = delete;
    TSqlConnection &operator=(const TSqlConnection &) = delete;

    enum class TAccess {
        ReadWrite, // created when missing
        // The file exactly as it lies on disk: read without locks or journals, and nothing,
        // not even a file beside it, is ever written. Another program's changes to the
        // file while it is open are not seen.
        ReadOnly,
    };

    // Opens the file and applies the page key when one is given; a wrong key shows only at
    // the first read. Raises TSqlError.
    void Open(const QString &path, const QByteArray &key, TAccess access = TAccess::ReadWrite);
    // A private database in memory, without a key.
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    bool IsReadOnly() const { return m_db != nullptr && m_access == TAccess::ReadOnly; }

    // Re-enciphers the open database with another key.
    void Rekey(const QByteArray &key);

    // Bounds the work of the statements run from now on: once they have taken Steps steps
    // of SQLite's virtual machine in all, every statement ends with SQLITE_INTERRUPT
    // (raised as TSqlError) until the bound is lifted. A file from outside can make a
    // read that never ends, the integrity check passing. Zero or less lifts the bound.
    void LimitWork(std::int64_t steps);
    // The bound was reached since it was set.
    bool WorkLimitReached() const;

    TSqlStatement Prepare(const QString &sql) const;
    // A statement of this connection lent by the cache.
    TSqlStatement PrepareCached(const QString &sql, TSqlStatementCache &cache) const;
    // Runs one statement with bound values, no rows expected.
    void Execute(const QString &sql, std::initializer_list<TSqlValue> values = {}) const;
    std::int64_t LastInsertRowId() const;
    // Rows changed by the last statement.
    int Changes() const;

private:
    sqlite3 *Handle() const;

    struct TWorkLimit
    {
        std::int64_t callsLeft = 0;
        bool reached = false;
    };
    static int CountWork(void *limit);

    sqlite3 *m_db = nullptr;
    TAccess m_access = TAccess::ReadWrite;
    // Where the progress handler counts: on the heap, so it stays put when the connection
    // is moved.
    std::unique_ptr<TWorkLimit> m_workLimit;
};
