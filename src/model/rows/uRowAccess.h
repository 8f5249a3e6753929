#pragma once

#include "uReadReport.h"
#include "sql/uSqlStatement.h"
#include "sql/uSqlValue.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <limits>
#include <optional>
#include <span>

class Tdm;

// A column a row query reads: a name known when the program is built (a literal, or another
// constant), so it lies at one place for the whole run and a query's text is found again by
// the places of its names, without reading them.
class TColumnName
{
public:
    consteval TColumnName(const char *name) : m_name(name) {}
    const char *Text() const { return m_name; }
    bool operator==(const TColumnName &) const = default;

private:
    const char *m_name;
};

// Row writes and lenient row reads shared by the objects that store themselves. Writes
// raise; reads note what they could not use in the report and leave the target as it was.
class TRowAccess
{
public:
    // "insert into [table] ([c1], ...) values (?, ...)" with the values bound in order.
    static void Insert(const Tdm &db, const char *table, std::initializer_list<const char *> columns,
                       std::initializer_list<TSqlValue> values);
    static void Insert(const Tdm &db, const char *table, std::span<const char *const> columns,
                       std::span<const TSqlValue> values);

    // The row of that ID with the listed columns, positioned on it; none (and reported)
    // when the table cannot be read or has no such row.
    static std::optional<TSqlStatement> SelectById(const Tdm &db, const char *table,
                                                   std::initializer_list<TColumnName> columns,
                                                   qint32 id, TReadReport &report);
    static std::optional<TSqlStatement> SelectById(const Tdm &db, const char *table,
                                                   std::span<const TColumnName> columns, qint32 id,
                                                   TReadReport &report);
};

// Keeps a loop over stored rows moving: the rows come in ascending ID order, and a row
// whose ID is not above the one before (a damaged file, or a table someone made without
// a primary key) ends the loop with a note instead of reading the same rows again.
class TAscendingIds
{
public:
    explicit TAscendingIds(const char *table) : m_table(table) {}
    // True when id may be read; false (reported once) when the loop must stop.
    bool Next(qint64 id, TReadReport &report);

private:
    const char *m_table;
    std::optional<qint64> m_last;
};

// Reads the columns of one positioned row into typed targets, each checked.
class TRowReader
{
public:
    TRowReader(const TSqlStatement &row, const char *table, qint32 id, TReadReport &report)
        : m_row(row), m_table(table), m_id(id), m_report(report)
    {
    }

    // An integer within [min, max]; NULL or out of range keeps the target and is reported.
    template <typename T>
    void Int(int column, T &target, qint64 min = std::numeric_limits<T>::min(),
             qint64 max = std::numeric_limits<T>::max())
    {
        qint64 value = 0;
        if (ReadInt(column, min, max, value))
            target = static_cast<T>(value);
    }
    // Stored as an integer, true when above 0.
    void Bool(int column, bool &target);
    // A byte switch (screen on, automatic brightness) stored as its value and read back
    // as 1 when above 0, else 0.
    void ByteSwitch(int column, quint8 &target);
    void Text(int column, QString &target);
    void DateTime(int column, QDateTime &target);

    void Problem(int column, const QString &what);
    // The stored whole number as it stands, for a reader that checks it itself; nothing
    // for NULL.
    std::optional<qint64> StoredInt(int column) const { return m_row.NullableInt64(column); }
    // A line of the report in words of its own, for what the operator should know.
    void Note(const QString &text) { m_report.Add(text); }

private:
    bool ReadInt(int column, qint64 min, qint64 max, qint64 &value);

    const TSqlStatement &m_row;
    const char *m_table;
    qint32 m_id;
    TReadReport &m_report;
};
