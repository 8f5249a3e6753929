/*
 * Builds and runs the insert and select statements for rows of model objects, putting table and
 * column names into the SQL text and binding the values as parameters. Select hands back a
 * statement that already stands on its row, and the font helpers fix one column order for writing
 * and reading fonts. Read problems gather in a TReadReport; CopyThroughScratch turns a non-empty
 * one into a TModelError.
 */
#include "uModelRows.h"

#include "uAnsiText.h"

#include "uDm.h"
#include "uLedFont.h"
#include "uModelBase.h"

#include <QStringList>

namespace {

// Names go between the brackets unescaped, so a name must not contain a closing bracket. "ID" and
// "Ip" give "[ID], [Ip]".
QString ColumnList(const std::vector<const char *> &columns)
{
    QStringList names;
    for (const char *c : columns)
        names << QLatin1Char('[') + QLatin1String(c) + QLatin1Char(']');
    return names.join(QStringLiteral(", "));
}

} // namespace

void ModelRows::Insert(const Tdm &db, const char *table, const TRowValues &values)
{
    // One pass fills both lists, so the nth mark belongs to the nth column. The binding loop below
    // must walk the values in the same order.
    std::vector<const char *> columns;
    QStringList marks;
    for (const auto &value : values) {
        columns.push_back(value.first);
        marks << QStringLiteral("?");
    }
    TSqlStatement insert = db.Prepare(QStringLiteral("insert into [") + QLatin1String(table) + QStringLiteral("] (") +
                                      ColumnList(columns) + QStringLiteral(") values (") +
                                      marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // SQL parameters are numbered from 1, not 0.
    int index = 1;
    for (const auto &value : values)
        insert.Bind(index++, value.second);
    insert.Execute();
}

std::optional<TSqlStatement> ModelRows::Select(const Tdm &db, const char *table,
                                               const std::vector<const char *> &columns, qint32 id,
                                               TReadReport &report)
{
    try {
        TSqlStatement query = db.Prepare(QStringLiteral("select ") + ColumnList(columns) + QStringLiteral(" from [") +
                                         QLatin1String(table) + QStringLiteral("] where ID = ?"));
        query.Bind(1, SqlInt(id));
        // The step to the row is already done here, so the caller reads the columns without
        // stepping again.
        if (query.Step())
            return query;
        report.Add(QStringLiteral("%1: no row with ID %2").arg(QLatin1String(table)).arg(id));
    } catch (const TSqlError &error) {
        // A database error ends like a missing row, with a report line and an empty result, so
        // callers need only one check.
        report.Add(QStringLiteral("%1, ID %2: %3").arg(QLatin1String(table)).arg(id).arg(error.Text()));
    }
    return std::nullopt;
}

TRowValues ModelRows::FontValues(const TRegionFont &font)
{
    // Through the stored font record, so a name is kept to its stored length.
    TLedFont record;
    record.SetName(font.Name);
    return {{"FontName", SqlText(record.GetName())}, {"FontSize", SqlInt(font.Size)},
            {"FontColor", SqlInt(font.Color)},       {"FontBold", SqlBool(font.Bold)},
            {"FontItalic", SqlBool(font.Italic)},    {"FontUnderline", SqlBool(font.Underline)}};
}

const std::vector<const char *> &ModelRows::FontColumns()
{
    // ReadFont relies on this order; a column moved here must move there too. The static vector is
    // built once, so the returned reference stays valid.
    static const std::vector<const char *> columns = {"FontName",   "FontSize",   "FontColor",
                                                      "FontBold",   "FontItalic", "FontUnderline"};
    return columns;
}

// Takes six neighbouring columns starting at first: with first = 4 the name is column 4 and the
// underline flag column 9.
void ModelRows::ReadFont(TRowReader &reader, int first, TRegionFont &font)
{
    reader.Text(first, font.Name);
    reader.Int(first + 1, font.Size, 1, 2000);
    reader.Int(first + 2, font.Color, 0, 0xFFFFFF);
    reader.Bool(first + 3, font.Bold);
    reader.Bool(first + 4, font.Italic);
    reader.Bool(first + 5, font.Underline);
}

void ModelRows::CopyThroughScratch(const char *table, const std::function<void(const Tdm &, int)> &save,
                                   const std::function<void(const Tdm &, int, TReadReport &)> &load)
{
    Tdm scratch;
    scratch.OpenScratch();
    // The id under which save writes the row and load finds it again.
    const int id = scratch.NextId(QLatin1String(table));
    {
        // The block ends the transaction before load runs. If save throws, Commit is not reached
        // and the exception goes to the caller.
        TSqlTransaction transaction(scratch.Connection());
        save(scratch, id);
        transaction.Commit();
    }
    TReadReport report;
    load(scratch, id, report);
    // Load has already run at this point, so whatever it stored in its target stays there when
    // this throws.
    if (!report.IsEmpty())
        throw TModelError(report.Text());
}

int ModelRows::AnsiByteLength(const QString &text)
{
    // Counts encoded bytes, which can differ from text.size() for characters outside ASCII.
    return static_cast<int>(AnsiText::Encode(text).size());
}
