#pragma once

#include "uSqlStatement.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Prepared statements of one connection kept for reuse, keyed by their SQL text. Take lends
// a statement out of the cache; when the borrower lets it go it is reset, its bindings are
// cleared and it waits for the next Take of the same text. A text whose statement is already
// lent out (a nested use) gets a fresh one. Clear finalises the idle statements and disowns
// the lent ones, which are then finalised by their borrowers: call it before the connection
// closes or changes. Owned through a shared pointer, one thread at a time.
class TSqlStatementCache : public std::enable_shared_from_this<TSqlStatementCache>
{
public:
    static constexpr std::size_t kDefaultCapacity = 96;

    static std::shared_ptr<TSqlStatementCache> Create(std::size_t capacity = kDefaultCapacity);
    ~TSqlStatementCache();
    TSqlStatementCache(const TSqlStatementCache &) = delete;
    TSqlStatementCache &operator=(const TSqlStatementCache &) = delete;

    // A ready statement for that text on db; raises TSqlError when it cannot be prepared.
    TSqlStatement Take(sqlite3 *db, const QString &sql);
    void Clear();
    // Resets the idle statements that were given back standing on a row, so none of them
    // keeps a read of the database open.
    void ResetIdle();
    std::size_t IdleCount() const { return std::size_t(m_idle.size()); }

private:
    friend class TSqlStatement;
    explicit TSqlStatementCache(std::size_t capacity) : m_capacity(capacity) {}
    // From a borrower's destructor: keeps the statement or finalises it.
    void GiveBack(const QString &sql, std::uint64_t generation, sqlite3_stmt *stmt, bool keepPosition) noexcept;

    std::size_t m_capacity;
    std::uint64_t m_generation = 0;
    sqlite3 *m_db = nullptr;
    struct TIdle
    {
        sqlite3_stmt *Stmt;
        // The connection's count of changed rows when a statement came back standing on a
        // row: a row it holds is only current while no row has changed since.
        int Changes;
    };
    QHash<QString, TIdle> m_idle;
};
