#pragma once

#include "uSqlValue.h"

#include <QByteArray>
#include <QString>
#include <QUtf8StringView>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
class TSqlStatementCache;
struct TSqlStatementCacheLink;

// One prepared statement, finalised when the object goes. Parameters are numbered from 1,
// columns from 0. Every failing call raises TSqlError. A statement lent by a
// TSqlStatementCache goes back to it instead of being finalised.
class TSqlStatement
{
public:
    TSqlStatement(sqlite3 *db, const QString &sql);
    ~TSqlStatement();
    TSqlStatement(TSqlStatement &&other) noexcept;
    TSqlStatement &operator=(TSqlStatement &&other) noexcept;
    TSqlStatement(const TSqlStatement &) = delete;
    TSqlStatement &operator=(const TSqlStatement &) = delete;

    void Bind(int index, const TSqlValue &value);
    // Binds the values to parameters 1, 2, ... in order.
    void BindAll(std::initializer_list<TSqlValue> values);

    // Advances to the next row: true while there is one, false when done.
    bool Step();
    // Runs a statement that returns no rows.
    void Execute();
    // Ready to run again with new bindings.
    void Reset();
    // True while the statement stands on a row (stepped, neither done nor reset).
    bool OnRow() const;
    // A statement lent by a cache goes back to it standing where it is, not reset, so the
    // next borrower can read on from there (a forward cursor over a table).
    void KeepPositionWhenReturned() { m_keepPosition = true; }

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(int column) const;
    std::int64_t Int64(int column) const;
    // The integer of a column, none when it is NULL: both from one look at the column.
    std::optional<std::int64_t> NullableInt64(int column) const;
    int Int(int column) const;
    double Real(int column) const;
    QString Text(int column) const;
    // The column's text as stored, none when it is NULL; valid until the statement moves on.
    // A reader that keeps what it holds when the text is the same needs no copy for that.
    std::optional<QUtf8StringView> NullableUtf8(int column) const;
    QByteArray Blob(int column) const;

private:
    friend class TSqlStatementCache;
    // Takes over one hold of home, the link to the cache that lent the statement.
    TSqlStatement(sqlite3 *db, sqlite3_stmt *stmt, TSqlStatementCacheLink *home, int slot, std::uint64_t generation);
    void Check(int rc, const char *what) const;
    void Release() noexcept;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    TSqlStatementCacheLink *m_home = nullptr;
    int m_slot = -1;
    std::uint64_t m_generation = 0;
    bool m_keepPosition = false;
};
