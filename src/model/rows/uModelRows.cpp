/*
 * Holds helpers shared by the model's row code: inserting named values, storing and reading fonts,
 * copying an object through a scratch database and keeping the application responsive during long
 * work.
 */
#include "rows/uModelRows.h"

#include "uAnsiText.h"

#include "uDm.h"
#include "uReadReportTexts.h"
#include "led/uLedFont.h"
#include "uModelBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void ModelRows::Insert(const Tdm &db, const char *table, const TRowValues &values)
{
    // Splits the pairs into two parallel lists, where entry i of one belongs to entry i of the
    // other.
    std::vector<const char *> columns;
    std::vector<TSqlValue> bound;
    columns.reserve(values.size());
    bound.reserve(values.size());
    for (const auto &[column, value] : values) {
        columns.push_back(column);
        bound.push_back(value);
    }
    TRowAccess::Insert(db, table, columns, bound);
}

TRowValues ModelRows::FontValues(const TRegionFont &font)
{
    // Through the stored font record, so a name is kept to its stored length.
    TLedFont record;
    record.SetName(font.Name);
    return {{"FontName", SqlText(record.GetName())},
            {"FontSize", SqlInt(font.Size)},
            {"FontColor", SqlInt(font.Color)},
            {"FontBold", SqlBool(font.Bold)},
            {"FontItalic", SqlBool(font.Italic)},
            {"FontUnderline", SqlBool(font.Underline)}};
}

const std::vector<TColumnName> &ModelRows::FontColumns()
{
    // ReadFont addresses these columns as first + 0 to first + 5, so the order here must match its
    // offsets.
    static const std::vector<TColumnName> columns = {"FontName", "FontSize", "FontColor",
                                                     "FontBold", "FontItalic", "FontUnderline"};
    return columns;
}

void ModelRows::ReadFont(TRowReader &reader, int first, TRegionFont &font, const QString &regionName)
{
    constexpr qint64 kSmallest = 1, kLargest = 2000;
    reader.Text(first, font.Name);
    const std::optional<qint64> size = reader.StoredInt(first + 1);
    // A null or out-of-range size leaves font.Size unchanged: a stored 5000 is noted along with
    // the size kept instead.
    if (!size) {
        reader.Problem(first + 1, ReadReportTexts::Empty.Text());
    } else if (*size >= kSmallest && *size <= kLargest) {
        font.Size = static_cast<int>(*size);
    } else {
        reader.Note(ReadReportTexts::FontSizeReplaced.Text({regionName, *size, font.Size}));
    }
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
    const int id = scratch.NextId(QLatin1String(table));
    {
        // The save is committed as a whole before the load starts.
        TSqlTransaction transaction(scratch.Connection());
        save(scratch, id);
        transaction.Commit();
    }
    TReadReport report;
    load(scratch, id, report);
    // Anything in the report fails the copy, so the caller gets an exception instead of a partial
    // duplicate.
    if (!report.IsEmpty())
        throw TModelError(report.Text());
}

void ModelRows::KeepResponsive()
{
    constexpr qint64 kIntervalMs = 15;
    thread_local QElapsedTimer sinceLast;
    // Calls within 15 ms of the last event run return at once; a thread's first call goes through
    // because its timer is not yet valid.
    if (sinceLast.isValid() && sinceLast.elapsed() < kIntervalMs)
        return;
    // Timers and queued slots can run here, in the middle of the caller's loop, while user input
    // stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast.start();
}

int ModelRows::AnsiByteLength(const QString &text)
{
    // Counts encoded bytes, which can exceed the number of characters.
    return static_cast<int>(AnsiText::Encode(text).size());
}
