#pragma once

#include "uSqlValue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalised when the object goes. Parameters are numbered from 1,
// columns from 0. Every failing call raises TSqlError.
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

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(int column) const;
    std::int64_t Int64(int column) const;
    int Int(int column) const;
    double Real(int column) const;
    QString Text(int column) const;
    QByteArray Blob(int column) const;

private:
    void Check(int rc, const char *what) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
