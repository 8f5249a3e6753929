/*
 * Turns clicks on a grid into the point table and line order of a scan set, writing straight into
 * the SEF image it refers to. Trace numbers the first line click by click, then hands later clicks
 * to StartLine, which repeats the first line's pattern at another row offset; the last cell
 * triggers Complete. Each accepted change first pushes a copy of the state together with the SEF
 * tables, so Undo can put both back. Reset has to run again when the geometry in the SEF changes,
 * because it is copied here.
 */
#include "uDotTracer.h"

#include "files/uSefBody.h"

namespace {

// Without a row decoder the line order holds direct row-select patterns.
constexpr std::uint8_t kRowSelect[4] = {7, 14, 13, 11};
constexpr qsizetype kTablesBegin = TSefBody::PointTableOffset;
constexpr qsizetype kTablesEnd = TSefBody::LineOrderOffset + TSefBody::LineCount;

} // namespace

TDotTracer::TDotTracer(TSefBody &sef) : m_sef(sef)
{
    Reset();
}

void TDotTracer::Reset()
{
    // Clears the tracing state and the undo history but leaves the tables in the SEF as they are.
    m_w = m_sef.ModuleWidth();
    m_r = m_sef.Rows();
    m_e = m_sef.EmptyDots();
    m_wr = m_sef.Wiring();
    m_g = m_sef.Groups();
    m_dots = m_sef.DotsPerLine();
    m_state = State();
    m_state.numbers.assign(std::size_t(m_w) * std::size_t(m_r), 0);
    m_history.clear();
}

bool TDotTracer::Inside(int row, int column) const
{
    return row >= 1 && row <= m_r && column >= 1 && column <= m_w;
}

int &TDotTracer::NumberAt(int row, int column)
{
    // Row-major and unchecked, so callers test Inside first. With 16 columns, row 2, column 3 is
    // element 18.
    return m_state.numbers[std::size_t(row - 1) * std::size_t(m_w) + std::size_t(column - 1)];
}

int TDotTracer::Number(int row, int column) const
{
    return Inside(row, column) ? m_state.numbers[std::size_t(row - 1) * std::size_t(m_w) + std::size_t(column - 1)] : 0;
}

void TDotTracer::SaveTables(State &state) const
{
    const QByteArray &bytes = m_sef.Bytes();
    state.tables.assign(bytes.constData() + kTablesBegin, bytes.constData() + kTablesEnd);
}

void TDotTracer::RestoreTables(const State &state)
{
    // Points are stored high byte first. The line order is read right behind them, so the saved
    // range must hold the two tables back to back.
    for (int k = 0; k < TSefBody::PointCount; ++k)
        m_sef.SetPoint(k, std::uint16_t(state.tables[2 * std::size_t(k)] << 8 | state.tables[2 * std::size_t(k) + 1]));
    for (int i = 0; i < TSefBody::LineCount; ++i)
        m_sef.SetLineOrder(i, state.tables[2 * std::size_t(TSefBody::PointCount) + std::size_t(i)]);
}

void TDotTracer::Push()
{
    // Call this after the last check that can refuse a change; otherwise Undo would have a step
    // that changes nothing.
    m_history.push_back(m_state);
    SaveTables(m_history.back());
}

bool TDotTracer::Undo()
{
    if (m_history.empty())
        return false;
    m_state = std::move(m_history.back());
    m_history.pop_back();
    RestoreTables(m_state);
    return true;
}

// High byte: the first row of the block of G rows the dot lies in; low byte: its column.
void TDotTracer::WritePoint(int index, int row, int column)
{
    if (index < 0 || index >= TSefBody::PointCount)
        return;
    // With 4 rows per group, row 6, column 3 gives block row 4 and the entry 0x0402.
    const int blockRow = ((row - 1) / m_g) * m_g;
    m_sef.SetPoint(index, std::uint16_t((blockRow & 0xFF) << 8 | ((column - 1) & 0xFF)));
}

TDotTracer::Outcome TDotTracer::Trace(int row, int column)
{
    if (m_dots <= 0 || m_g <= 0 || m_state.complete || !Inside(row, column) || NumberAt(row, column) != 0)
        return Outcome::Ignored;
    const int firstLine = m_w * m_wr;
    State &s = m_state;
    if (s.n < firstLine) {
        Push();
        if (s.n == 0)
            s.rt[1] = (row - 1) % m_g;
        // Skipped empty dots take up entries too: after two numbered dots and one empty one, the
        // next click fills entry 3.
        WritePoint(s.n + s.e, row, column);
        s.traced.push_back({row, column});
        NumberAt(row, column) = ++s.n;
    } else if (!StartLine(row)) {
        return Outcome::Ignored;
    }
    if (s.n >= m_w * m_r) {
        Complete();
        return Outcome::Completed;
    }
    return Outcome::Numbered;
}

// The click marks where the next line starts: it is the first line moved by the same row
// offset within each block of G rows. Every cell it needs must be free and on the grid.
bool TDotTracer::StartLine(int row)
{
    State &s = m_state;
    const int firstLine = m_w * m_wr;
    const int d = (row - s.traced[0].Row) % m_g; // the remainder takes the sign of the difference
    // All cells are checked before anything changes, so a refused click leaves no trace. A click
    // with offset 0 is refused here, as it lands on the first line's own cells.
    for (int i = 0; i < firstLine; ++i) {
        const Cell cell{s.traced[std::size_t(i)].Row + d, s.traced[std::size_t(i)].Column};
        if (!Inside(cell.Row, cell.Column) || NumberAt(cell.Row, cell.Column) != 0)
            return false;
    }
    Push();
    s.e += m_e * m_wr;
    const int line = 1 + (s.n + s.e) / m_dots;
    if (line >= 1 && line <= TSefBody::LineCount)
        s.rt[std::size_t(line)] = (row - 1) % m_g;
    for (int i = 0; i < firstLine; ++i) {
        // Later lines are appended, so the front of traced remains the first line and serves as
        // the pattern throughout.
        const Cell cell{s.traced[std::size_t(i)].Row + d, s.traced[std::size_t(i)].Column};
        s.traced.push_back(cell);
        NumberAt(cell.Row, cell.Column) = ++s.n;
    }
    return true;
}

void TDotTracer::Complete()
{
    m_state.complete = true;
    std::array<std::uint8_t, TSefBody::LineCount> order{};
    // The row offset picks one of four patterns, each with a single bit low: offset 2 gives 13,
    // binary 1101.
    if (m_sef.Flags() & TSefBody::NoRowDecoder) {
        for (int i = 0; i < TSefBody::LineCount; ++i)
            order[std::size_t(i)] = kRowSelect[m_state.rt[1 + std::size_t(i)] % 4];
    } else {
        const int g = std::min(m_g, int(TSefBody::LineCount));
        for (int i = 1; i < g; ++i)
            order[std::size_t(i)] = std::uint8_t(m_state.rt[std::size_t(i)]);
        // Line G goes to slot 0 and the others keep their index. Four lines found at offsets 0, 1,
        // 2, 3 give 3, 0, 1, 2, repeated to the end.
        order[0] = std::uint8_t(m_state.rt[std::size_t(g)]);
        for (int i = g; i < TSefBody::LineCount; ++i)
            order[std::size_t(i)] = order[std::size_t(i % g)];
    }
    for (int i = 0; i < TSefBody::LineCount; ++i)
        m_sef.SetLineOrder(i, order[std::size_t(i)]);
    // The first N entries repeat over the table, each repetition W columns further on.
    for (int k = m_dots; k < TSefBody::PointCount; ++k) {
        const int j = k / m_dots;
        const std::uint16_t entry = m_sef.Point(k % m_dots);
        // The mask keeps a column overflow out of the row byte. With W = 8 and N = 16, entry 18
        // copies entry 2 and adds 8: 0x0402 becomes 0x040A.
        m_sef.SetPoint(k, std::uint16_t((entry & 0xFF00) | ((entry + j * m_w) & 0xFF)));
    }
}

bool TDotTracer::CanAddEmptyDot() const
{
    return !m_state.complete && (m_sef.Flags() & TSefBody::EmptyScan) && m_state.n < m_w * m_wr
           && m_state.e < m_e * m_wr;
}

bool TDotTracer::AddEmptyDot()
{
    if (!CanAddEmptyDot())
        return false;
    // Only the count moves on; the skipped entry of the point table isn't written.
    Push();
    ++m_state.e;
    return true;
}

int TDotTracer::PreviewDot() const
{
    if (m_dots <= 0)
        return 0;
    const int k = m_state.n + m_state.e;
    // Places the dot within the last N positions below 256: N = 16 and k = 18 give 240 + 2 = 242.
    return 256 - m_dots + k % m_dots;
}

int TDotTracer::PreviewGroup() const
{
    return m_dots <= 0 ? 0 : (m_state.n + m_state.e) / m_dots;
}
