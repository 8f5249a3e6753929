#pragma once

#include "bitplanes/uWordList.h"

#include <QImage>
#include <QRgb>

#include <cstdint>

// How one screen wants its pictures packed into bit planes.
struct TBitPlaneFormat
{
    int PlaneCount = 1;         // 1 single, 2 double, 3 full colour
    int GreyLevels = 0;         // 0 (on/off), 32 or 256
    float Gamma = 1.0f;         // the screen's gamma correction
    bool HighByteFirst = false; // the "Z7" card: words from byte pairs high byte first,
                                // grey levels stored cell by cell
};

// Packs a rendered picture into the words a card plays. Rows are padded to a multiple of
// 16 pixels, the first pixel of a row in the most significant bit. Standard cards get the
// planes one after another (red, green, blue), each grey bit as one more block of all
// planes, least significant first; the "Z7" card gets one byte per cell holding its level
// in the high bits. Bits go straight into words: a 4096 x 1024 screen stays fast.
class TBitPlanePacker
{
public:
    explicit TBitPlanePacker(const TBitPlaneFormat &format);

    TWordList Pack(const QImage &bitmap, QRgb background) const;
    // The same words into the caller's list, which keeps its memory when it is large
    // enough: a caller packing frame after frame gets no fresh memory.
    void Pack(const QImage &bitmap, QRgb background, TWordList &out) const;

    static int RowStride(int width) { return (width + 15) / 16 * 16; }
    // Words Pack gives for a picture of that size.
    std::int64_t WordCount(int width, int height) const;

private:
    int GreyBits() const;
    // The background must be told apart: it has grey levels of its own, or none are used.
    bool Keeps(QRgb background) const;
    void PackRows(const QImage &image, QRgb background, TWordList &out) const;
    void FillRow(const QRgb *row, int width, int stride, QRgb background, const std::uint8_t *allowed,
                 std::uint8_t *values) const;

    TBitPlaneFormat m_format;
    std::uint8_t m_levels[256];
};
