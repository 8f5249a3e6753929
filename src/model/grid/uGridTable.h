#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

// One edge of a cell: drawn when Width > 0.
struct TGridBorder
{
    int Width = 0;
    QRgb Color = qRgb(255, 0, 0);
    bool operator==(const TGridBorder &) const = default;
};

enum class TGridAlign {
    Start,
    Centre,
    End
};

// A cell of a table item: text (lines split at line feeds), its font and colours, and
// its four edges.
struct TGridCell
{
    QString Text;
    QString FontName = QStringLiteral("宋体");
    int FontSize = 12; // points at 96 DPI
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QRgb TextColor = qRgb(255, 0, 0);
    QRgb Background = qRgb(0, 0, 0);
    TGridAlign HorzAlign = TGridAlign::Start;
    TGridAlign VertAlign = TGridAlign::Centre;
    TGridBorder Left, Top, Right, Bottom;
    bool operator==(const TGridCell &) const = default;
};

// The table of a table item: rows x columns of cells with pixel column widths and row
// heights. Sizes are kept within the limits below whatever is asked.
class TGridTable
{
public:
    static constexpr int MaxRows = 1000;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxCellSize = 4096;
    static constexpr int DefaultColumnWidth = 48;
    static constexpr int DefaultRowHeight = 20;

    TGridTable() = default;
    TGridTable(int rows, int columns);
    // A table of the given cell texts (rows of equal length), each cell with default
    // settings and a 1-pixel border all round.
    static TGridTable FromTexts(const QList<QStringList> &rows);

    int RowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int ColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
    void Resize(int rows, int columns);
    void InsertRow(int before);
    void InsertColumn(int before);
    void RemoveRow(int row);
    void RemoveColumn(int column);

    int ColumnWidth(int column) const { return m_columnWidths.value(column); }
    int RowHeight(int row) const { return m_rowHeights.value(row); }
    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);

    // Cells outside the table: a default cell (reading) or nothing (writing).
    const TGridCell &Cell(int row, int column) const;
    TGridCell *CellAt(int row, int column);
    void SetCell(int row, int column, const TGridCell &cell);

    bool operator==(const TGridTable &) const = default;

private:
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
    QList<QList<TGridCell>> m_cells; // by row
};
