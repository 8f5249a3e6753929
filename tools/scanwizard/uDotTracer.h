#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TSefBody;

// Works out the point table and the line order of a scan set from the operator's clicks.
// The card lights one dot at a time; the operator clicks the grid cell (row 1..R, column
// 1..W) where it appears. The first line takes one click per dot (W x Wr dots; empty dots
// are skipped with AddEmptyDot); every further line takes one click where it starts and
// is numbered by the pattern of the first. When all W x R cells are numbered, the line
// order and the whole point table are written into the SEF image.
//
// Terms: W module width, E empty dots per module, Wr wiring count, R rows per data group,
// G = R / Wr scan lines per group, N = (W + E) x Wr dots per line; n dots traced, e empty
// dots skipped.
class TDotTracer
{
public:
    enum class Outcome {
        Ignored,
        Numbered,
        Completed
    };
    struct Cell
    {
        int Row = 0;
        int Column = 0;
        bool operator==(const Cell &) const = default;
    };

    explicit TDotTracer(TSefBody &sef);

    // Starts over on a grid of the SEF's width and rows, with its empty dots and wiring.
    void Reset();
    // A click on a cell. Ignored outside the grid, on a numbered cell, after completion, or
    // when the line the click starts would not fit the grid.
    Outcome Trace(int row, int column);
    // Skips one empty dot of the first line; false when the first line has none left.
    bool AddEmptyDot();
    bool CanAddEmptyDot() const;
    // Takes back the last click or empty dot, tables included.
    bool Undo();
    bool CanUndo() const { return !m_history.empty(); }

    int Columns() const { return m_w; }
    int Rows() const { return m_r; }
    int Count() const { return m_state.n; }
    int EmptyOffset() const { return m_state.e; }
    bool IsComplete() const { return m_state.complete; }
    // The number shown in a cell (1-based), 0 when it has none.
    int Number(int row, int column) const;
    const std::vector<Cell> &Traced() const { return m_state.traced; }
    // The row offset at which scan line i (1..16) was found.
    int LineRow(int line) const { return m_state.rt[std::size_t(line)]; }

    // The dot the card should light next, and its line group.
    int PreviewDot() const;
    int PreviewGroup() const;

private:
    struct State
    {
        int n = 0;
        int e = 0;
        bool complete = false;
        std::vector<Cell> traced;
        std::array<int, 17> rt{};
        std::vector<int> numbers;         // per cell, row-major, 0 = empty
        std::vector<std::uint8_t> tables; // point table and line order of the SEF
    };

    bool Inside(int row, int column) const;
    int &NumberAt(int row, int column);
    void Push();
    void WritePoint(int index, int row, int column);
    bool StartLine(int row);
    void Complete();
    void SaveTables(State &state) const;
    void RestoreTables(const State &state);

    TSefBody &m_sef;
    int m_w = 0, m_r = 0, m_e = 0, m_wr = 0, m_g = 0, m_dots = 0;
    State m_state;
    std::vector<State> m_history;
};
