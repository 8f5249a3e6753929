#pragma once

#include "uSqlStatement.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TSqlStatementCache;

// What a lent statement knows of its cache: the cache, while it lives. Counted without
// atomic operations (statements are lent hundreds of thousands of times in an open).
struct TSqlStatementCacheLink
{
    TSqlStatementCache *Cache;
    int Holders;
    void Hold() { ++Holders; }
    void Drop()
    {
        if (--Holders == 0)
            delete this;
    }
};

// Prepared statements of one connection kept for reuse, keyed by their SQL text. Take lends
// a statement out of the cache; when the borrower lets it go it is reset, its bindings are
// cleared and it waits for the next Take of the same text. A text whose statement is already
// lent out (a nested use) gets a fresh one. Clear finalises the idle statements and disowns
// the lent ones, which are then finalised by their borrowers: call it before the connection
// closes or changes. Owned through a shared pointer; the cache and the statements it lent
// serve one thread at a time.
//
// A project open takes statements hundreds of thousands of times, mostly with texts built
// once and passed again and again: such a text is found by where its characters lie,
// without reading them.
class TSqlStatementCache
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
    std::size_t IdleCount() const;

private:
    friend class TSqlStatement;
    explicit TSqlStatementCache(std::size_t capacity);
    // From a borrower's destructor: keeps the statement in its slot or finalises it.
    void GiveBack(int slot, std::uint64_t generation, sqlite3_stmt *stmt, bool keepPosition) noexcept;
    // The slot of that text, -1 when it has none.
    int Find(const QString &sql) const;

    std::size_t m_capacity;
    TSqlStatementCacheLink *m_link;
    std::uint64_t m_generation = 0;
    sqlite3 *m_db = nullptr;
    struct TSlot
    {
        QString Sql;
        sqlite3_stmt *Stmt;
        bool Lent;
        // The connection's count of changed rows when a statement came back standing on a
        // row: a row it holds is only current while no row has changed since.
        int Changes;
    };
    // One statement per text, lent out or idle; a text beyond the capacity is not kept.
    std::vector<TSlot> m_slots;
    // The slot last found for the characters at a place, tried before the slots are
    // searched: an open takes a few dozen texts in turn, each far down the list.
    static constexpr std::size_t kRecentPlaces = 64;
    mutable std::array<int, kRecentPlaces> m_recent;
};
