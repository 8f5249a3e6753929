#include "uRtfDocumentBuilder.h"

#include "uRtfTextDocument.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <set>

using namespace RtfContent;

namespace {

void InsertImage(QTextCursor &cursor, const TRun &run)
{
    QTextImageFormat format;
    format.merge(run.Format);
    format.setName(TRtfTextDocument::AddImage(*cursor.document(), run.Image, run.ImageBytes));
    format.setWidth(run.ImageSize.width());
    format.setHeight(run.ImageSize.height());
    cursor.insertImage(format);
}

void InsertRuns(QTextCursor &cursor, const std::vector<TRun> &runs)
{
    for (const TRun &run : runs) {
        if (run.IsImage())
            InsertImage(cursor, run);
        else
            cursor.insertText(run.Text, run.Format);
    }
}

class TWriter
{
public:
    TWriter(const QTextCursor &cursor, bool firstBlockFree, bool inCell = false)
        : m_cursor(cursor), m_free(firstBlockFree), m_inCell(inCell) {}

    void Items(std::vector<TItem> &items)
    {
        for (TItem &item : items) {
            if (item.Table)
                Table(*item.Table);
            else
                Paragraph(item.Paragraph);
        }
    }

private:
    void Paragraph(TParagraph &p)
    {
        if (m_free && m_inCell) {
            // The first block of a cell carries the cell's own format (spans, borders,
            // shading) as its character format: add to it, never replace it.
            m_cursor.setBlockFormat(p.Block);
            QTextCharFormat blockChar = p.BlockChar;
            blockChar.clearBackground();
            m_cursor.mergeBlockCharFormat(blockChar);
            m_free = m_inCell = false;
        } else if (m_free) {
            m_cursor.setBlockFormat(p.Block);
            m_cursor.setBlockCharFormat(p.BlockChar);
            m_free = false;
        } else {
            m_cursor.insertBlock(p.Block, p.BlockChar);
        }
        InsertRuns(m_cursor, p.Runs);
    }

    void Table(TTable &table);

    QTextCursor m_cursor;
    bool m_free;
    bool m_inCell;
};

struct TPlacedCell
{
    int Row = 0, Column = 0, RowSpan = 1, ColumnSpan = 1;
    const TCellDef *Def = nullptr;
    TCell *Content = nullptr;
};

QTextFrameFormat::BorderStyle StyleOf(const TBorder &b)
{
    return static_cast<QTextFrameFormat::BorderStyle>(b.Style);
}

qreal BorderWidth(const TBorder &b)
{
    // A hairline still lights one LED.
    return b.WidthTwips <= 0 ? 0.0 : std::max<qreal>(1.0, qRound(TRtfDocumentBuilder::Pixels(b.WidthTwips)));
}

void ApplyBorders(QTextTableCellFormat &format, const TBorder &top, const TBorder &left, const TBorder &bottom,
                  const TBorder &right)
{
    using F = QTextTableCellFormat;
    const struct
    {
        const TBorder &Border;
        void (F::*Width)(qreal);
        void (F::*Style)(QTextFrameFormat::BorderStyle);
        void (F::*Brush)(const QBrush &);
    } sides[] = {
        {top, &F::setTopBorder, &F::setTopBorderStyle, &F::setTopBorderBrush},
        {left, &F::setLeftBorder, &F::setLeftBorderStyle, &F::setLeftBorderBrush},
        {bottom, &F::setBottomBorder, &F::setBottomBorderStyle, &F::setBottomBorderBrush},
        {right, &F::setRightBorder, &F::setRightBorderStyle, &F::setRightBorderBrush},
    };
    for (const auto &side : sides) {
        (format.*side.Width)(BorderWidth(side.Border));
        (format.*side.Style)(StyleOf(side.Border));
        (format.*side.Brush)(QBrush(side.Border.Color.isValid() ? side.Border.Color : QColor(Qt::black)));
    }
}

// The cell's own border, else the row's outer or inside border at that edge.
const TBorder &EdgeBorder(const TBorder &own, const TBorder &outer, const TBorder &inside, bool atEdge)
{
    if (own.Set)
        return own;
    return atEdge ? outer : inside;
}

QTextTableCellFormat CellFormat(const TRowDef &row, const TPlacedCell &cell, int rows, int columns)
{
    static const TCellDef plain;
    const TCellDef &def = cell.Def ? *cell.Def : plain;
    QTextTableCellFormat format;
    const auto padding = [&](int side, int fallback) {
        const int twips = row.PaddingTwips[side] >= 0 ? row.PaddingTwips[side] : fallback;
        return TRtfDocumentBuilder::Pixels(twips);
    };
    format.setTopPadding(padding(0, 0));
    format.setLeftPadding(padding(1, row.GapTwips));
    format.setBottomPadding(padding(2, 0));
    format.setRightPadding(padding(3, row.GapTwips));
    ApplyBorders(format, EdgeBorder(def.Top, row.Top, row.InsideH, cell.Row == 0),
                 EdgeBorder(def.Left, row.Left, row.InsideV, cell.Column == 0),
                 EdgeBorder(def.Bottom, row.Bottom, row.InsideH, cell.Row + cell.RowSpan >= rows),
                 EdgeBorder(def.Right, row.Right, row.InsideV, cell.Column + cell.ColumnSpan >= columns));
    if (def.Background.isValid())
        format.setBackground(def.Background);
    if (def.VerticalAlign == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (def.VerticalAlign == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    return format;
}

// The left and right edge of every cell of a row, in twips. Cells past the definitions
// are dropped, as word processors do (LibreOffice ends rows that hold a nested table with
// more cells than it defines); a row without definitions gets cells of a default width.
std::vector<std::pair<int, int>> CellEdges(const TRow &row)
{
    // Edges from 0, each cell at least a twip wide and none past the reader's limit. A
    // cell narrower than a pixel keeps its edges: widened, it would push the edges after
    // it off the other rows' grid, and every write would add columns (and their empty
    // cells) to a damaged table.
    constexpr int MaxEdge = 1000000;
    std::vector<std::pair<int, int>> edges;
    int left = 0;
    const size_t count = row.Def.Cells.empty() ? row.Cells.size() : row.Def.Cells.size();
    for (size_t i = 0; i < count; ++i) {
        int right = i < row.Def.Cells.size() ? row.Def.Cells[i].RightTwips - row.Def.LeftTwips : left + 1440;
        right = std::min(std::max(right, left + 1), MaxEdge);
        edges.emplace_back(left, right);
        left = right;
    }
    return edges;
}

// The columns of a table: the cell edges of all its rows, where edges of different rows
// closer than a pixel (what the board can show) are one edge. LibreOffice writes the same
// edge as 4534 twips in one row and 4535 in a merged row; kept apart, they would make a
// column a fifteenth of a pixel wide and a rule that steps at every row. Edges of one row
// always stay apart (its cells keep their edges however narrow), and an edge that joins
// others is placed where the first row that has it places it.
class TColumnGrid
{
public:
    explicit TColumnGrid(const std::vector<std::vector<std::pair<int, int>>> &rows)
    {
        std::map<int, std::set<size_t>> rowsOf; // edge -> the rows that have it
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto &[l, rt] : rows[r]) {
                rowsOf[l].insert(r);
                rowsOf[rt].insert(r);
            }
        int start = 0;
        size_t placedBy = 0; // the first row of the column's edges
        std::set<size_t> inColumn;
        for (const auto &[edge, inRows] : rowsOf) {
            const bool apart = std::any_of(inRows.begin(), inRows.end(), [&](size_t r) { return inColumn.count(r) > 0; });
            if (m_bounds.empty() || edge - start >= PixelTwips || apart) {
                m_bounds.push_back(edge);
                start = edge;
                placedBy = *inRows.begin();
                inColumn.clear();
            } else if (*inRows.begin() < placedBy) {
                m_bounds.back() = edge;
                placedBy = *inRows.begin();
            }
            inColumn.insert(inRows.begin(), inRows.end());
            m_column[edge] = static_cast<int>(m_bounds.size()) - 1;
        }
    }

    const std::vector<int> &Bounds() const { return m_bounds; }
    int Column(int edge) const
    {
        const auto found = m_column.find(edge);
        return found == m_column.end() ? 0 : found->second;
    }

private:
    static constexpr int PixelTwips = 15;
    std::vector<int> m_bounds;
    std::map<int, int> m_column;
};

void TWriter::Table(TTable &table)
{
    std::vector<std::vector<std::pair<int, int>>> edges;
    for (const TRow &row : table.Rows)
        edges.push_back(CellEdges(row));
    const TColumnGrid grid(edges);
    const std::vector<int> &bounds = grid.Bounds();
    const int columns = std::max<int>(1, static_cast<int>(bounds.size()) - 1);
    const int rows = static_cast<int>(table.Rows.size());
    const auto column = [&](int twips) { return grid.Column(twips); };

    // Place the cells on the grid; merged cells widen or lengthen the cell they join.
    std::vector<TPlacedCell> placed;
    std::map<int, size_t> verticalTop; // grid column -> index in placed of the open vertical merge
    for (int r = 0; r < rows; ++r) {
        TRow &row = table.Rows[static_cast<size_t>(r)];
        std::map<int, size_t> nextVertical;
        TPlacedCell *previous = nullptr;
        for (size_t i = 0; i < edges[static_cast<size_t>(r)].size(); ++i) {
            const auto [l, rt] = edges[static_cast<size_t>(r)][i];
            const TCellDef *def = i < row.Def.Cells.size() ? &row.Def.Cells[i] : nullptr;
            const int c0 = column(l), c1 = std::max(column(rt), c0 + 1);
            if (def && def->Merged && previous) {
                previous->ColumnSpan = c1 - previous->Column;
                continue;
            }
            if (def && def->VMerged && verticalTop.count(c0)) {
                TPlacedCell &top = placed[verticalTop[c0]];
                top.RowSpan = r - top.Row + 1;
                nextVertical[c0] = verticalTop[c0];
                previous = nullptr;
                continue;
            }
            TCell *content = i < row.Cells.size() ? &row.Cells[i] : nullptr;
            placed.push_back({r, c0, 1, c1 - c0, def, content});
            if (def && def->VMergeFirst)
                nextVertical[c0] = placed.size() - 1;
            previous = &placed.back();
        }
        verticalTop = std::move(nextVertical);
    }

    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    QList<QTextLength> widths;
    for (int c = 0; c < columns && c + 1 < static_cast<int>(bounds.size()); ++c)
        widths << QTextLength(QTextLength::FixedLength, TRtfDocumentBuilder::Pixels(bounds[c + 1] - bounds[c]));
    format.setColumnWidthConstraints(widths);
    const TRowDef &first = table.Rows.front().Def;
    format.setAlignment(first.Alignment == 1   ? Qt::AlignHCenter
                        : first.Alignment == 2 ? Qt::AlignRight
                                               : Qt::AlignLeft);

    QTextTable *qt = m_cursor.insertTable(rows, columns, format);
    // Merge first, on a grid that tells which cells are taken, so damaged spans that
    // would overlap are left unmerged; then fill the cells.
    std::vector<std::vector<bool>> taken(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns)));
    for (TPlacedCell &cell : placed) {
        cell.ColumnSpan = std::min(cell.ColumnSpan, columns - cell.Column);
        cell.RowSpan = std::min(cell.RowSpan, rows - cell.Row);
        bool free = cell.Column < columns;
        for (int r = cell.Row; free && r < cell.Row + cell.RowSpan; ++r)
            for (int c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c)
                free = free && !taken[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (!free) {
            cell.RowSpan = cell.ColumnSpan = 0;
            continue;
        }
        for (int r = cell.Row; r < cell.Row + cell.RowSpan; ++r)
            for (int c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c)
                taken[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
        if (cell.RowSpan > 1 || cell.ColumnSpan > 1)
            qt->mergeCells(cell.Row, cell.Column, cell.RowSpan, cell.ColumnSpan);
    }
    for (TPlacedCell &cell : placed) {
        if (cell.RowSpan == 0)
            continue;
        QTextTableCell target = qt->cellAt(cell.Row, cell.Column);
        target.setFormat(CellFormat(table.Rows[static_cast<size_t>(cell.Row)].Def, cell, rows, columns));
        if (cell.Content) {
            TWriter inner(target.firstCursorPosition(), true, true);
            inner.Items(cell.Content->Items);
        }
    }
    m_cursor.setPosition(qt->lastPosition() + 1);
    m_free = true;
}

} // namespace

void TRtfDocumentBuilder::Build(std::vector<TItem> &items, QTextDocument &document)
{
    document.clear();
    // One edit: outside one, every insertion lays its block out again to place the cursor,
    // and a paragraph of many pictures costs the square of their number.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    TWriter writer(cursor, true);
    writer.Items(items);
    cursor.endEditBlock();
}

void TRtfDocumentBuilder::Insert(std::vector<TItem> &items, QTextCursor &cursor)
{
    if (items.empty())
        return;
    cursor.beginEditBlock();
    // The first paragraph joins the block at the cursor; a table starts on a block of its own.
    std::vector<TItem> rest;
    size_t start = 0;
    if (!items.front().Table) {
        InsertRuns(cursor, items.front().Paragraph.Runs);
        if (items.size() > 1)
            cursor.setBlockFormat(items.front().Paragraph.Block);
        start = 1;
    }
    for (size_t i = start; i < items.size(); ++i)
        rest.push_back(std::move(items[i]));
    TWriter writer(cursor, false);
    writer.Items(rest);
    cursor.endEditBlock();
}
