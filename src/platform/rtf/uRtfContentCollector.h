#pragma once

#include "uRtfContent.h"

#include <vector>

// Gathers the reader's paragraphs, cells and rows into paragraphs and tables by nesting
// level (0 outside tables, 1 a table, 2 a table in a cell of one). Bad nesting never
// fails: a row without cells is dropped, a cell without a row is kept in a row of its own.
class TRtfContentCollector
{
public:
    void AddRun(RtfContent::TRun run);
    bool ParagraphHasContent() const { return m_open && !m_paragraph.Runs.empty(); }
    // Ends the open paragraph (an empty one when none is open) at the given level.
    void EndParagraph(const QTextBlockFormat &block, const QTextCharFormat &blockChar, int level);
    void EndCell(const QTextBlockFormat &block, const QTextCharFormat &blockChar, int level);
    void EndRow(const RtfContent::TRowDef &def, int level);
    // Closes every open paragraph and table; the items in reading order.
    std::vector<RtfContent::TItem> Finish(const QTextBlockFormat &block, const QTextCharFormat &blockChar);

private:
    struct TOpenTable
    {
        std::unique_ptr<RtfContent::TTable> Table = std::make_unique<RtfContent::TTable>();
        std::vector<RtfContent::TCell> RowCells;
        RtfContent::TCell Cell;
        RtfContent::TRowDef LastDef;
    };

    std::vector<RtfContent::TItem> &Container(int level);
    void EnsureLevel(int level);
    void CloseTable();

    std::vector<RtfContent::TItem> m_root;
    std::vector<TOpenTable> m_tables;
    RtfContent::TParagraph m_paragraph;
    bool m_open = true;
};
