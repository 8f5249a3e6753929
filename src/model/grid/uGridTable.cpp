/*
 * Holds a table as two lists of sizes and a list of cell rows. The size lists define the row and
 * column counts, so each method that changes the shape must change them and the cells together.
 * Indexes out of range are ignored or clamped, so callers need not check them first.
 */
#include "uGridTable.h"

#include <algorithm>

TGridTable::TGridTable(int rows, int columns) { Resize(rows, columns); }

TGridTable TGridTable::FromTexts(const QList<QStringList> &rows)
{
    // The longest row sets the width. Rows of 3 and 1 texts give 3 columns, and value(c) fills the
    // two missing texts with empty ones.
    int columns = 0;
    for (const QStringList &row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    TGridTable table(static_cast<int>(rows.size()), columns);
    TGridCell framed;
    framed.Left = framed.Top = framed.Right = framed.Bottom = TGridBorder{1, qRgb(255, 0, 0)};
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 0; c < table.ColumnCount(); ++c) {
            TGridCell cell = framed;
            cell.Text = rows[r].value(c);
            table.SetCell(r, c, cell);
        }
    return table;
}

void TGridTable::Resize(int rows, int columns)
{
    rows = std::clamp(rows, 0, MaxRows);
    columns = std::clamp(columns, 0, MaxColumns);
    // Growing gives the new entries the default size and keeps the old ones; shrinking cuts from
    // the end, cells included.
    m_rowHeights.resize(rows, DefaultRowHeight);
    m_columnWidths.resize(columns, DefaultColumnWidth);
    m_cells.resize(rows);
    for (QList<TGridCell> &row : m_cells)
        row.resize(columns);
}

void TGridTable::InsertRow(int before)
{
    if (RowCount() >= MaxRows)
        return;
    // Clamped to the count itself rather than the last index, so a position at or past the end
    // appends.
    before = std::clamp(before, 0, RowCount());
    m_rowHeights.insert(before, DefaultRowHeight);
    m_cells.insert(before, QList<TGridCell>(ColumnCount()));
}

void TGridTable::InsertColumn(int before)
{
    if (ColumnCount() >= MaxColumns)
        return;
    before = std::clamp(before, 0, ColumnCount());
    m_columnWidths.insert(before, DefaultColumnWidth);
    // With no rows there is nothing to extend, and the width list alone remembers the column until
    // InsertRow makes cells for it.
    for (QList<TGridCell> &row : m_cells)
        row.insert(before, TGridCell());
}

void TGridTable::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_rowHeights.removeAt(row);
    m_cells.removeAt(row);
}

void TGridTable::RemoveColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    m_columnWidths.removeAt(column);
    for (QList<TGridCell> &row : m_cells)
        row.removeAt(column);
}

void TGridTable::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < ColumnCount())
        m_columnWidths[column] = std::clamp(width, 1, MaxCellSize);
}

void TGridTable::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < RowCount())
        m_rowHeights[row] = std::clamp(height, 1, MaxCellSize);
}

const TGridCell &TGridTable::Cell(int row, int column) const
{
    // One shared default cell lets the method return a reference even for a position outside the
    // table.
    static const TGridCell none;
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return none;
    return m_cells[row][column];
}

TGridCell *TGridTable::CellAt(int row, int column)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return nullptr;
    // The pointer holds only until rows or columns are added or removed, so fetch it again after
    // such a change.
    return &m_cells[row][column];
}

void TGridTable::SetCell(int row, int column, const TGridCell &cell)
{
    if (TGridCell *target = CellAt(row, column))
        *target = cell;
}
