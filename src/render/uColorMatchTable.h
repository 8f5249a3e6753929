#pragma once

#include "led/uLedColor.h"

#include <QList>
#include <QRgb>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The colour filter's answer for every opaque colour under one palette and threshold,
// worked out once per block of 8 x 8 x 8 colours the first time a pixel of the block is
// met, and shared by every conversion that uses the same palette and threshold. A block
// far from the palette's colours (or wholly inside one colour's reach) is told at once from
// its centre; the others get an answer per colour, which takes the arc cosine only for
// colours that lie within rounding of a match's edge. Either way the answer is the one the
// distance rule gives colour by colour.
class TColorMatchTable
{
public:
    // The table of these palettes (the colours matched against, and the colours written
    // for a match, entry by entry; at most MaxEntries of them, else std::length_error) and
    // threshold; any thread may use it.
    static std::shared_ptr<const TColorMatchTable> For(const QList<TLedColor> &match, const QList<TLedColor> &output,
                                                       int threshold);

    TColorMatchTable(const QList<TLedColor> &match, const QList<TLedColor> &output, int threshold);

    // The ARGB colour an opaque colour maps to: its palette entry's output colour, or the
    // background when none is near enough.
    QRgb Map(QRgb rgb) const
    {
        const int block = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
        std::uint32_t word = m_blocks[std::size_t(block)].load(std::memory_order_acquire);
        if ((word & CodeBits) == Unknown)
            word = MakeBlock(block);
        const std::uint32_t code = word & CodeBits;
        if (code != Mixed)
            return m_results[code];
        const int cell = ((qRed(rgb) & 7) << 6) | ((qGreen(rgb) & 7) << 3) | (qBlue(rgb) & 7);
        const std::uint32_t at = (word >> CellsShift) | std::uint32_t(cell);
        return m_results[(m_cells.get()[at >> 1] >> ((at & 1) * 4)) & CellBits];
    }

    // For passes that look many colours up at once, what Map reads. A word per block: its
    // low byte the code (the index into Results of every colour's answer; Mixed when its
    // colours differ; Unknown when the block is not worked out yet, which only Map does),
    // and for a mixed block, from CellsShift up, where its cells start in Cells, counted in
    // cells (published after them): one index a colour in four bits (CellBits), the low
    // three bits of red, green and blue in that order, two to a byte, the first low. Results
    // holds ResultLanes answers, the background after the entries' and in the lanes left,
    // so that they fit in one vector.
    static constexpr std::uint32_t Unknown = 0xFF, Mixed = 0xFE, CodeBits = 0xFF, CellBits = 0xF;
    static constexpr int CellsShift = 8;
    static constexpr int ResultLanes = 16, MaxEntries = ResultLanes - 1;
    const std::atomic<std::uint32_t> *BlockWords() const { return m_blocks.get(); }
    const std::uint8_t *Cells() const { return m_cells.get(); }
    const QRgb *Results() const { return m_results.data(); }

    // The entry index of an opaque colour (the entry count for the background), by the
    // rule itself: what a block's cells hold.
    int Classify(int r, int g, int b) const;

private:
    static_assert(sizeof(std::atomic<std::uint32_t>) == 4);

    // The cells of every block that could be mixed, reserved as address space: only the
    // pages the mixed blocks' cells are written to take memory.
    struct TUnmapCells
    {
        void operator()(std::uint8_t *cells) const;
    };

    struct TEntry
    {
        int R, G, B;
        int Px, Py, Pz;         // the direction from the grey of its own brightness
        double Length;          // of that direction; 0 for white
        double Weight[256];     // the brightness weight by the source's brightness
        double CosLimit[256];   // the ratio beyond which the distance is below the threshold
        double AngleLimit[256]; // the angle below which it is
    };

    std::uint32_t MakeBlock(int block) const;
    std::uint8_t BlockAtOnce(int r0, int g0, int b0) const;
    double Distance(const TEntry &entry, int r, int g, int b) const;

    std::vector<TEntry> m_entries;
    std::vector<QRgb> m_results; // output colours by entry, the background after them
    double m_threshold;

    mutable std::mutex m_lock;
    // A word a block (128 KiB), so that a block's cells are found without a second lookup.
    mutable std::unique_ptr<std::atomic<std::uint32_t>[]> m_blocks;
    // The mixed blocks' cells one after another, 256 bytes each, in the order they were met.
    std::unique_ptr<std::uint8_t, TUnmapCells> m_cells;
    mutable std::uint32_t m_mixedCount = 0;
};
