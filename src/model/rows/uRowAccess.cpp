#include "rows/uRowAccess.h"

#include "uDateTimeText.h"
#include "uDm.h"
#include "uReadReportTexts.h"

#include <QAnyStringView>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char *NameOf(const char *name)
{
    return name;
}

const char *NameOf(TColumnName name)
{
    return name.Text();
}

// "[a], [b], [c]": built once per statement text, so without a list of pieces (a project
// open and save build one per row).
template <typename TName>
void AppendColumnList(QString &sql, std::span<const TName> columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += QLatin1String(", ");
        sql += QLatin1Char('[');
        sql += QLatin1String(NameOf(columns[i]));
        sql += QLatin1Char(']');
    }
}

// "select [a], [b], ID from [table] where ID >= ? order by ID", built once for each table and
// column list: an open asks hundreds of thousands of times for the same few dozen.
const QString &SelectByIdText(const char *table, std::span<const TColumnName> columns)
{
    struct TEntry
    {
        std::size_t hash;
        std::string table;
        std::vector<TColumnName> columns;
        QString sql;
    };
    thread_local std::vector<TEntry> known;
    // A reader passes the same table name and a column list at the same place (a list
    // joined once, or one on the stack at the same depth) each time: the entry found for
    // that pair of places is tried first, checked as any entry is, before the list is
    // hashed and searched. A place that now holds another list only misses.
    struct THint
    {
        const TColumnName *columns = nullptr;
        const char *table = nullptr;
        std::size_t entry = 0;
    };
    thread_local std::array<THint, 64> hints;
    const std::uintptr_t place =
        reinterpret_cast<std::uintptr_t>(columns.data()) ^ (reinterpret_cast<std::uintptr_t>(table) * 31u);
    THint &hint = hints[(place ^ (place >> 7)) % hints.size()];
    if (hint.columns == columns.data() && hint.table == table && hint.entry < known.size()) {
        const TEntry &entry = known[hint.entry];
        if (std::equal(columns.begin(), columns.end(), entry.columns.begin(), entry.columns.end()) && entry.table == table)
            return entry.sql;
    }
    std::size_t hash = std::hash<std::string_view>()(table);
    for (const TColumnName &column : columns)
        hash = hash * 1000003u ^ std::hash<const void *>()(column.Text());
    const auto same = [&](const TEntry &entry) {
        return entry.hash == hash && std::equal(columns.begin(), columns.end(), entry.columns.begin(), entry.columns.end())
               && entry.table == table;
    };
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (same(known[i])) {
            hint = {columns.data(), table, i};
            return known[i].sql;
        }
    }
    TEntry entry{hash, table, {columns.begin(), columns.end()}, {}};
    entry.sql.reserve(32 + qsizetype(columns.size()) * 24);
    entry.sql += QLatin1String("select ");
    AppendColumnList(entry.sql, columns);
    entry.sql += QLatin1String(", ID from [");
    entry.sql += QLatin1String(table);
    entry.sql += QLatin1String("] where ID >= ? order by ID");
    known.push_back(std::move(entry));
    hint = {columns.data(), table, known.size() - 1};
    return known.back().sql;
}

// Puts the query on the row of that ID; false when the table has none. An open reads each
// table's rows in the order they were written, which is their ID order: the query is a
// cursor left where the last read stood (by the statement cache), so the next row is
// mostly one step on, not a new search of the table.
bool StepTo(TSqlStatement &query, int idColumn, qint32 id)
{
    constexpr int kMaxSteps = 8;
    query.KeepPositionWhenReturned();
    if (query.OnRow() && query.Int64(idColumn) <= id) {
        for (int steps = 0; steps < kMaxSteps; ++steps) {
            const qint64 at = query.Int64(idColumn);
            if (at == id)
                return true;
            if (at > id)
                return false; // the rows ascend: there is none between
            if (!query.Step())
                return false;
        }
    }
    query.Reset();
    query.Bind(1, SqlInt(id));
    return query.Step() && query.Int64(idColumn) == id;
}

} // namespace

void TRowAccess::Insert(const Tdm &db, const char *table, std::initializer_list<const char *> columns,
                        std::initializer_list<TSqlValue> values)
{
    Insert(db, table, std::span<const char *const>(columns.begin(), columns.size()),
           std::span<const TSqlValue>(values.begin(), values.size()));
}

void TRowAccess::Insert(const Tdm &db, const char *table, std::span<const char *const> columns,
                        std::span<const TSqlValue> values)
{
    if (columns.size() != values.size())
        throw TSqlError(QStringLiteral("Column and value counts differ for ") + QLatin1String(table));
    QString sql;
    sql.reserve(32 + qsizetype(columns.size()) * 24);
    sql += QLatin1String("insert into [");
    sql += QLatin1String(table);
    sql += QLatin1String("] (");
    AppendColumnList(sql, columns);
    sql += QLatin1String(") values (");
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += i > 0 ? QLatin1String(", ?") : QLatin1String("?");
    sql += QLatin1Char(')');
    TSqlStatement insert = db.PrepareCached(sql);
    int index = 1;
    for (const TSqlValue &value : values)
        insert.Bind(index++, value);
    insert.Execute();
}

std::optional<TSqlStatement> TRowAccess::SelectById(const Tdm &db, const char *table,
                                                    std::initializer_list<TColumnName> columns, qint32 id,
                                                    TReadReport &report)
{
    return SelectById(db, table, std::span<const TColumnName>(columns.begin(), columns.size()), id, report);
}

std::optional<TSqlStatement> TRowAccess::SelectById(const Tdm &db, const char *table,
                                                    std::span<const TColumnName> columns, qint32 id,
                                                    TReadReport &report)
{
    try {
        TSqlStatement query = db.PrepareCached(SelectByIdText(table, columns));
        if (StepTo(query, int(columns.size()), id))
            return query;
        report.Add(ReadReportTexts::NoRow.Text({QLatin1String(table), id}));
    } catch (const TSqlError &error) {
        report.Add(ReadReportTexts::RowProblem.Text({QLatin1String(table), id, error.Text()}));
    }
    return std::nullopt;
}

bool TAscendingIds::Next(qint64 id, TReadReport &report)
{
    if (m_last && id <= *m_last) {
        report.Add(ReadReportTexts::RowsOutOfOrder.Text({QLatin1String(m_table), id, *m_last}));
        return false;
    }
    m_last = id;
    return true;
}

void TRowReader::Problem(int column, const QString &what)
{
    m_report.Add(ReadReportTexts::FieldProblem.Text({QLatin1String(m_table), m_id, m_row.ColumnName(column), what}));
}

bool TRowReader::ReadInt(int column, qint64 min, qint64 max, qint64 &value)
{
    const std::optional<qint64> stored = m_row.NullableInt64(column);
    if (!stored) {
        Problem(column, ReadReportTexts::Empty.Text());
        return false;
    }
    value = *stored;
    if (value < min || value > max) {
        Problem(column, ReadReportTexts::OutOfRange.Text({value}));
        return false;
    }
    return true;
}

void TRowReader::Bool(int column, bool &target)
{
    qint64 value = 0;
    if (ReadInt(column, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), value))
        target = value > 0;
}

void TRowReader::ByteSwitch(int column, quint8 &target)
{
    qint64 value = 0;
    if (ReadInt(column, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), value))
        target = value > 0 ? 1 : 0;
}

void TRowReader::Text(int column, QString &target)
{
    const std::optional<QUtf8StringView> stored = m_row.NullableUtf8(column);
    if (!stored) {
        Problem(column, ReadReportTexts::Empty.Text());
        return;
    }
    // A stored text equal to the one the object holds (a default, a font face) keeps the
    // object's copy: the many regions of a project share it instead of one copy each, and
    // no copy is made only to be compared and dropped.
    if (!QAnyStringView::equal(*stored, target))
        target = stored->toString();
}

void TRowReader::DateTime(int column, QDateTime &target)
{
    const QString text = m_row.IsNull(column) ? QString() : m_row.Text(column);
    if (!DateTimeText::Parse(text, target))
        Problem(column, ReadReportTexts::NotADateTime.Text({text}));
}
