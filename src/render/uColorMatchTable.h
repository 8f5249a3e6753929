#pragma once

#include "led/uLedColor.h"

#include <QList>
#include <QRgb>

#include <atomic>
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
    // for a match, entry by entry) and threshold; any thread may use it.
    static std::shared_ptr<const TColorMatchTable> For(const QList<TLedColor> &match, const QList<TLedColor> &output,
                                                       int threshold);

    TColorMatchTable(const QList<TLedColor> &match, const QList<TLedColor> &output, int threshold);

    // The ARGB colour an opaque colour maps to: its palette entry's output colour, or the
    // background when none is near enough.
    QRgb Map(QRgb rgb) const
    {
        const int block = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
        std::uint8_t code = m_blocks[std::size_t(block)].load(std::memory_order_acquire);
        if (code == Unknown)
            code = MakeBlock(block);
        if (code != Mixed)
            return m_results[code];
        const int cell = ((qRed(rgb) & 7) << 6) | ((qGreen(rgb) & 7) << 3) | (qBlue(rgb) & 7);
        return m_results[m_cells[std::size_t(block)][std::size_t(cell)]];
    }

    // For passes that look many colours up at once, what Map reads: the code of each block
    // (the index into Results of every colour's answer; Mixed when its colours differ and
    // their indexes are in the block's cells, published before the code; Unknown when the
    // block is not worked out yet, which only Map does), the cells and the answers.
    static constexpr std::uint8_t Unknown = 0xFF, Mixed = 0xFE;
    const std::atomic<std::uint8_t> *BlockCodes() const { return m_blocks.get(); }
    const std::unique_ptr<std::uint8_t[]> *BlockCells() const { return m_cells.data(); }
    const QRgb *Results() const { return m_results.data(); }

    // The entry index of an opaque colour (the entry count for the background), by the
    // rule itself: what a block's cells hold.
    int Classify(int r, int g, int b) const;

private:
    static_assert(sizeof(std::atomic<std::uint8_t>) == 1 && sizeof(std::unique_ptr<std::uint8_t[]>) == sizeof(void *));

    struct TEntry
    {
        int R, G, B;
        int Px, Py, Pz;         // the direction from the grey of its own brightness
        double Length;          // of that direction; 0 for white
        double Weight[256];     // the brightness weight by the source's brightness
        double CosLimit[256];   // the ratio beyond which the distance is below the threshold
        double AngleLimit[256]; // the angle below which it is
    };

    std::uint8_t MakeBlock(int block) const;
    std::uint8_t BlockAtOnce(int r0, int g0, int b0) const;
    double Distance(const TEntry &entry, int r, int g, int b) const;

    std::vector<TEntry> m_entries;
    std::vector<QRgb> m_results; // output colours by entry, the background last
    double m_threshold;

    mutable std::mutex m_lock;
    // A byte a block, so that the whole table stays in the nearest cache.
    mutable std::unique_ptr<std::atomic<std::uint8_t>[]> m_blocks;
    mutable std::vector<std::unique_ptr<std::uint8_t[]>> m_cells;
};
