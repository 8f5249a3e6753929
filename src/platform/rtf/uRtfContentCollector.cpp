/*
 * Builds the tree of paragraphs and tables from a stream of runs and paragraph, cell and row ends.
 * Runs gather in one pending paragraph; its end files it in the root or in the open cell at the
 * given nesting level. Open tables form a stack, outermost first, and a closed table becomes an
 * item of the container around it. Finish comes last, since it moves the result out.
 */
#include "uRtfContentCollector.h"

#include <algorithm>

using namespace RtfContent;

namespace {

bool SameFormat(const TRun &a, const TRun &b)
{
    // Joining appends Text alone, so a picture must stay a run of its own.
    return !a.IsImage() && !b.IsImage() && a.Format == b.Format;
}

} // namespace

namespace {

// A lone surrogate (a damaged \uN pair) cannot be written back; it shows as U+FFFD.
void ReplaceLoneSurrogates(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // With two high surrogates and then a low one, the first is replaced and the other two
        // stay as a pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

} // namespace

void TRtfContentCollector::AddRun(TRun run)
{
    if (!m_open) {
        m_paragraph = {};
        m_open = true;
    }
    if (!m_paragraph.Runs.empty() && SameFormat(m_paragraph.Runs.back(), run))
        m_paragraph.Runs.back().Text += run.Text;
    else
        m_paragraph.Runs.push_back(std::move(run));
}

std::vector<TItem> &TRtfContentCollector::Container(int level)
{
    // Level 2 is the cell being filled in m_tables[1]; that table must already be open.
    return level <= 0 || m_tables.empty() ? m_root : m_tables[static_cast<size_t>(level - 1)].Cell.Items;
}

void TRtfContentCollector::EnsureLevel(int level)
{
    level = std::max(level, 0);
    while (static_cast<int>(m_tables.size()) > level)
        CloseTable();
    while (static_cast<int>(m_tables.size()) < level)
        m_tables.emplace_back();
}

void TRtfContentCollector::CloseTable()
{
    TOpenTable open = std::move(m_tables.back());
    m_tables.pop_back();
    // A row that never saw its end still shows what it holds.
    if (!open.Cell.Items.empty())
        open.RowCells.push_back(std::move(open.Cell));
    // Cells left without a row end take the definition of the table's last ended row.
    if (!open.RowCells.empty())
        open.Table->Rows.push_back({open.LastDef, std::move(open.RowCells)});
    if (open.Table->Rows.empty())
        return;
    TItem item;
    item.Table = std::move(open.Table);
    // The table is already popped, so the stack's size is now the level around it.
    Container(static_cast<int>(m_tables.size())).push_back(std::move(item));
}

void TRtfContentCollector::EndParagraph(const QTextBlockFormat &block, const QTextCharFormat &blockChar, int level)
{
    if (!m_open)
        m_paragraph = {};
    m_paragraph.Block = block;
    m_paragraph.BlockChar = blockChar;
    // Done here, not in AddRun, because a pair's halves may arrive in separate runs and be joined
    // there.
    for (TRun &run : m_paragraph.Runs)
        ReplaceLoneSurrogates(run.Text);
    EnsureLevel(level);
    TItem item;
    item.Paragraph = std::move(m_paragraph);
    Container(level).push_back(std::move(item));
    m_paragraph = {};
    m_open = false;
}

void TRtfContentCollector::EndCell(const QTextBlockFormat &block, const QTextCharFormat &blockChar, int level)
{
    level = std::max(level, 1);
    EndParagraph(block, blockChar, level);
    TOpenTable &table = m_tables[static_cast<size_t>(level - 1)];
    table.RowCells.push_back(std::move(table.Cell));
    table.Cell = {};
}

void TRtfContentCollector::EndRow(const TRowDef &def, int level)
{
    level = std::max(level, 1);
    // Text between the last cell and the row's end belongs to one more cell.
    if (ParagraphHasContent())
        EndCell(m_paragraph.Block, m_paragraph.BlockChar, level);
    m_open = false;
    // Closing deeper tables can add an item to this level's cell, so the cell is tested only
    // afterwards.
    EnsureLevel(level);
    TOpenTable &table = m_tables[static_cast<size_t>(level - 1)];
    if (!table.Cell.Items.empty()) {
        table.RowCells.push_back(std::move(table.Cell));
        table.Cell = {};
    }
    table.LastDef = def;
    if (!table.RowCells.empty())
        table.Table->Rows.push_back({def, std::move(table.RowCells)});
    table.RowCells.clear();
}

std::vector<TItem> TRtfContentCollector::Finish(const QTextBlockFormat &block, const QTextCharFormat &blockChar)
{
    // Trailing text goes into the innermost open cell, before the tables close into the root.
    if (ParagraphHasContent())
        EndParagraph(block, blockChar, static_cast<int>(m_tables.size()));
    EnsureLevel(0);
    return std::move(m_root);
}
