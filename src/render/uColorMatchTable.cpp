#include "uColorMatchTable.h"

#include "uColorFilter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <stdexcept>

#include <sys/mman.h>

namespace {

constexpr int BlockCount = 32 * 32 * 32;
constexpr int CellsPerBlock = 8 * 8 * 8;
constexpr std::size_t CellBytes = std::size_t(BlockCount) * CellsPerBlock / 2;
constexpr double Scale = 324.68;

// How far from a match's edge (as a ratio of the arc cosine) the rounding of the rule can
// reach, many times over: nearer than this the rule itself decides.
constexpr double RatioMargin = 1e-9;
// The same for the angles of a whole block, which are bounds and not the rule's values.
constexpr double AngleMargin = 1e-6;
// Every colour of a block (but the first, whose dark colours the rule treats apart) lies
// within this distance of the block's centre, measured from the grey of its brightness:
// half the block's diagonal, and a third of the grey axis for the whole-number brightness.
constexpr double BlockRadius = 6.7;

std::uint8_t *ReserveCells()
{
    void *at = mmap(nullptr, CellBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<std::uint8_t *>(at);
}

bool SameColours(const QList<TLedColor> &a, const QList<TLedColor> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TLedColor &x, const TLedColor &y) { return x.Argb == y.Argb; });
}

} // namespace

std::shared_ptr<const TColorMatchTable> TColorMatchTable::For(const QList<TLedColor> &match,
                                                              const QList<TLedColor> &output, int threshold)
{
    struct TKept
    {
        QList<TLedColor> Match, Output;
        int Threshold;
        std::shared_ptr<const TColorMatchTable> Table;
    };
    // A few screens' worth; a conversion holds its own table while it runs.
    constexpr std::size_t Keep = 8;
    static std::mutex lock;
    static std::vector<TKept> kept;
    std::lock_guard<std::mutex> guard(lock);
    for (const TKept &k : kept)
        if (k.Threshold == threshold && SameColours(k.Match, match) && SameColours(k.Output, output))
            return k.Table;
    if (kept.size() == Keep)
        kept.erase(kept.begin());
    kept.push_back({match, output, threshold, std::make_shared<TColorMatchTable>(match, output, threshold)});
    return kept.back().Table;
}

TColorMatchTable::TColorMatchTable(const QList<TLedColor> &match, const QList<TLedColor> &output, int threshold)
    : m_threshold(threshold), m_blocks(new std::atomic<std::uint32_t>[BlockCount]), m_cells(ReserveCells())
{
    if (match.size() > MaxEntries || output.size() < match.size())
        throw std::length_error("a colour table takes at most 15 palette colours, each with its output colour");
    for (int i = 0; i < BlockCount; ++i)
        m_blocks[std::size_t(i)].store(Unknown, std::memory_order_relaxed);
    for (qsizetype i = 0; i < match.size(); ++i) {
        TEntry e{};
        e.R = match[i].GetR();
        e.G = match[i].GetG();
        e.B = match[i].GetB();
        int t = (e.R + e.G + e.B) / 3;
        if (t == 0)
            t = 1;
        e.Px = e.R - t;
        e.Py = e.G - t;
        e.Pz = e.B - t;
        e.Length = std::sqrt(double(e.Px * e.Px + e.Py * e.Py + e.Pz * e.Pz));
        for (int v = 1; v < 256; ++v) {
            // The weight exactly as the rule works it out, and the angle at which
            // (angle x 324.68 + 0.01) x weight reaches the threshold.
            e.Weight[v] = std::pow(2.0, std::fabs(double(std::max(t, v)) / double(std::min(t, v)) - 1.0));
            const double limit = (m_threshold / e.Weight[v] - 0.01) / Scale;
            e.AngleLimit[v] = limit;
            e.CosLimit[v] = limit < -AngleMargin                     ? 3.0
                            : limit > std::numbers::pi + AngleMargin ? -3.0
                                                                     : std::cos(std::clamp(limit, 0.0, std::numbers::pi));
        }
        m_entries.push_back(e);
        m_results.push_back(output[i].Argb);
    }
    m_results.resize(ResultLanes, TColorFilter::BackgroundColor().Argb);
}

void TColorMatchTable::TUnmapCells::operator()(std::uint8_t *cells) const { munmap(cells, CellBytes); }

double TColorMatchTable::Distance(const TEntry &entry, int r, int g, int b) const
{
    return TColorFilter::ColorDistance(TLedColor::FromRgb(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)),
                                       TLedColor::FromRgb(std::uint8_t(entry.R), std::uint8_t(entry.G),
                                                          std::uint8_t(entry.B)));
}

int TColorMatchTable::Classify(int r, int g, int b) const
{
    // Pure black is measured as a very dark red, as the rule does.
    const int sr = (r | g | b) == 0 ? 1 : r;
    int v = (sr + g + b) / 3;
    if (v == 0)
        v = 1;
    const int sx = sr - v, sy = g - v, sz = b - v;
    const int ss = sx * sx + sy * sy + sz * sz;
    const double sourceLength = std::sqrt(double(ss));
    // The entries nearer than the threshold; the nearest of them is the answer.
    int near[8];
    double nearDistance[8];
    int nearCount = 0;
    const int count = int(m_entries.size());
    for (int i = 0; i < count && nearCount < 8; ++i) {
        const TEntry &e = m_entries[std::size_t(i)];
        double distance = -1;
        if (e.Length == 0 || ss == 0) {
            // Without a direction the colours are measured only when they are the same.
            if (r == e.R && g == e.G && b == e.B)
                distance = Distance(e, r, g, b);
            if (distance < 0 || distance >= m_threshold)
                continue;
        } else {
            const double ratio =
                std::clamp(double(e.Px * sx + e.Py * sy + e.Pz * sz) / (e.Length * sourceLength), -1.0, 1.0);
            if (ratio < e.CosLimit[v] - RatioMargin)
                continue;
            if (ratio <= e.CosLimit[v] + RatioMargin) {
                distance = Distance(e, r, g, b);
                if (distance < 0 || distance >= m_threshold)
                    continue;
            }
        }
        near[nearCount] = i;
        nearDistance[nearCount++] = distance;
    }
    if (nearCount == 0)
        return count;
    if (nearCount == 1)
        return near[0];
    // Several within reach: the nearest, the first of equals.
    double best = 1.7e308;
    int bestIndex = near[0];
    for (int k = 0; k < nearCount; ++k) {
        const double d = nearDistance[k] >= 0 ? nearDistance[k] : Distance(m_entries[std::size_t(near[k])], r, g, b);
        if (d >= 0 && d < best) {
            best = d;
            bestIndex = near[k];
        }
    }
    return bestIndex;
}

std::uint8_t TColorMatchTable::BlockAtOnce(int r0, int g0, int b0) const
{
    const int count = int(m_entries.size());
    if ((r0 | g0 | b0) == 0)
        return Mixed;
    // The centre's direction from the grey of its brightness, a third of a step up the grey
    // axis as whole-number brightness leaves it on average.
    const double cx = r0 + 3.5, cy = g0 + 3.5, cz = b0 + 3.5;
    const double mean = (cx + cy + cz) / 3 - 1.0 / 3;
    const double dx = cx - mean, dy = cy - mean, dz = cz - mean;
    const double rho = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (rho <= BlockRadius + 0.1)
        return Mixed; // the block reaches the greys, which have every direction
    const double spread = std::asin(BlockRadius / rho);
    const int vLow = (r0 + g0 + b0) / 3, vHigh = (r0 + g0 + b0 + 21) / 3;
    int near = -1;
    for (int i = 0; i < count; ++i) {
        const TEntry &e = m_entries[std::size_t(i)];
        if (e.Length == 0) {
            // measured only against itself
            if (e.R >= r0 && e.R < r0 + 8 && e.G >= g0 && e.G < g0 + 8 && e.B >= b0 && e.B < b0 + 8)
                return Mixed;
            continue;
        }
        const double angle =
            std::acos(std::clamp((e.Px * dx + e.Py * dy + e.Pz * dz) / (e.Length * rho), -1.0, 1.0));
        const auto [low, high] = std::minmax_element(e.AngleLimit + vLow, e.AngleLimit + vHigh + 1);
        if (angle - spread - AngleMargin > *high)
            continue;
        if (angle + spread + AngleMargin < *low && near < 0) {
            near = i;
            continue;
        }
        return Mixed;
    }
    return std::uint8_t(near >= 0 ? near : count);
}

std::uint32_t TColorMatchTable::MakeBlock(int block) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::uint32_t word = m_blocks[std::size_t(block)].load(std::memory_order_relaxed);
    if (word != Unknown)
        return word;
    const int r0 = (block >> 10) << 3, g0 = ((block >> 5) & 31) << 3, b0 = (block & 31) << 3;
    word = BlockAtOnce(r0, g0, b0);
    if (word == Mixed) {
        std::uint8_t cells[CellsPerBlock];
        for (int cell = 0; cell < CellsPerBlock; ++cell)
            cells[cell] = std::uint8_t(Classify(r0 + (cell >> 6), g0 + ((cell >> 3) & 7), b0 + (cell & 7)));
        if (std::all_of(cells, cells + CellsPerBlock, [&](std::uint8_t c) { return c == cells[0]; })) {
            word = cells[0];
        } else {
            // Into the next free room, which only this lock hands out.
            const std::uint32_t first = m_mixedCount++ * CellsPerBlock;
            std::uint8_t *const packed = m_cells.get() + first / 2;
            for (int cell = 0; cell < CellsPerBlock; cell += 2)
                packed[cell / 2] = std::uint8_t(cells[cell] | (cells[cell + 1] << 4));
            word = (first << CellsShift) | Mixed;
        }
    }
    m_blocks[std::size_t(block)].store(word, std::memory_order_release);
    return word;
}
