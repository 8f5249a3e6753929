#include "uBitPlanePacker.h"

#include "uQuendraHelper.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the eight-pixel gather below reads pixel bytes as a little-endian word");

namespace {

// The palettes the colour filter maps rendered pixels to, as plane masks (bit 0 red,
// bit 1 green, bit 2 blue), decided without branches: rendered pictures mix colours at
// random, and a mispredicted branch per pixel would cost more than the packing.
inline std::uint8_t PaletteMask(QRgb pixel, const std::uint8_t *allowed)
{
    // Opaque, and every component 0 or 255: all eight bits of each byte equal.
    const bool opaque = (pixel >> 24) == 0xFF;
    const bool pure = ((pixel >> 1) & 0x7F7F7Fu) == (pixel & 0x7F7F7Fu);
    const std::uint8_t mask = static_cast<std::uint8_t>(((pixel >> 23) & 1) | ((pixel >> 14) & 2)
                                                        | ((pixel >> 5) & 4));
    return (opaque & pure) ? allowed[mask] : 0;
}

// Which masks light anything, by plane count; a single-colour screen lights every colour.
const std::uint8_t kAllowed[4][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 2, 3, 0, 0, 0, 0},
    {0, 1, 2, 3, 4, 5, 6, 7},
};

// Bit `bit` of eight values, pixel 0 (held in the most significant byte) in the most
// significant bit of the result: one multiply collects a bit from every byte.
inline std::uint8_t GatherBit(std::uint64_t values, int bit)
{
    return static_cast<std::uint8_t>(
        (((values >> bit) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);
}

inline std::uint64_t LoadEight(const std::uint8_t *values)
{
    std::uint64_t x;
    std::memcpy(&x, values, 8);
    return __builtin_bswap64(x);
}

} // namespace

TBitPlanePacker::TBitPlanePacker(const TBitPlaneFormat &format) : m_format(format)
{
    if (m_format.GreyLevels != 32 && m_format.GreyLevels != 256)
        m_format.GreyLevels = 0;
    std::fill(std::begin(m_levels), std::end(m_levels), 0);
    if (!m_format.GreyLevels)
        return;
    // Trunc((v / 255) ^ gamma x (levels - 1)), one lookup per component value.
    const int top = m_format.GreyLevels - 1;
    const auto &table = QuendraHelper::GetGammaTable(top, m_format.Gamma);
    for (int v = 0; v < 256; ++v) {
        const int level = table[static_cast<std::size_t>(v)];
        m_levels[v] = static_cast<std::uint8_t>(level == QuendraHelper::NoGammaValue ? 0 : std::clamp(level, 0, top));
    }
}

int TBitPlanePacker::GreyBits() const
{
    return m_format.GreyLevels == 256 ? 8 : m_format.GreyLevels == 32 ? 5 : 0;
}

std::int64_t TBitPlanePacker::WordCount(int width, int height) const
{
    if (width <= 0 || height <= 0 || m_format.PlaneCount <= 0)
        return 0;
    const std::int64_t cells =
        static_cast<std::int64_t>(RowStride(width)) * height * m_format.PlaneCount;
    const int bits = GreyBits();
    if (bits && m_format.HighByteFirst)
        return cells / 2; // one byte per cell
    return cells * (bits ? bits : 1) / 16;
}

TWordList TBitPlanePacker::Pack(const QImage &bitmap, QRgb background) const
{
    TWordList out;
    const std::int64_t count = WordCount(bitmap.width(), bitmap.height());
    if (count == 0)
        return out;
    out.resize(static_cast<std::size_t>(count));
    if (bitmap.format() == QImage::Format_ARGB32 || bitmap.format() == QImage::Format_RGB32)
        PackRows(bitmap, background, out);
    else
        PackRows(bitmap.convertToFormat(QImage::Format_ARGB32), background, out);
    return out;
}

void TBitPlanePacker::PackRows(const QImage &image, QRgb background, TWordList &out) const
{
    const int width = image.width();
    const int height = image.height();
    const int stride = RowStride(width);
    const int planes = m_format.PlaneCount;
    const int greyBits = GreyBits();
    const int blocks = greyBits ? greyBits : 1;
    const bool cellBytes = greyBits && m_format.HighByteFirst;
    const bool naturalWords = m_format.HighByteFirst;
    const int rowWords = stride / 16;
    const std::uint8_t *allowed = kAllowed[planes >= 1 && planes <= 3 ? planes : 0];

    // One row of per-plane values (a level, or 0/1), padded with zeros to the stride; the
    // packed row of every block and plane is gathered in scratch and copied out once, so
    // the writes stay sequential even when plane sizes are multiples of the page size.
    std::vector<std::uint8_t> values(static_cast<std::size_t>(planes) * stride, 0);
    std::vector<std::uint16_t> scratch(static_cast<std::size_t>(blocks) * planes * rowWords);

    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = row[x];
            // The background lights nothing; decided without a branch, like the palette.
            const std::uint8_t keep = pixel != background ? 0xFF : 0;
            std::uint8_t v[3];
            if (greyBits) {
                v[0] = m_levels[qRed(pixel)] & keep;
                v[1] = m_levels[qGreen(pixel)] & keep;
                v[2] = m_levels[qBlue(pixel)] & keep;
            } else {
                // a single-colour screen lights every colour that is not the background
                const std::uint8_t mask = (planes == 1 ? 1 : PaletteMask(pixel, allowed)) & keep;
                v[0] = mask & 1;
                v[1] = (mask >> 1) & 1;
                v[2] = (mask >> 2) & 1;
            }
            for (int p = 0; p < planes; ++p)
                values[static_cast<std::size_t>(p) * stride + x] = p < 3 ? v[p] : 0;
        }

        if (cellBytes) {
            const int shift = 8 - greyBits;
            for (int p = 0; p < planes; ++p) {
                const std::uint8_t *cell = values.data() + static_cast<std::size_t>(p) * stride;
                std::uint16_t *dst = out.data()
                                     + (static_cast<std::size_t>(p) * height + y) * (stride / 2);
                for (int k = 0; k < stride / 2; ++k)
                    dst[k] = static_cast<std::uint16_t>(((cell[2 * k] << shift) << 8)
                                                        | ((cell[2 * k + 1] << shift) & 0xFF));
            }
            continue;
        }

        for (int p = 0; p < planes; ++p) {
            const std::uint8_t *cell = values.data() + static_cast<std::size_t>(p) * stride;
            for (int c = 0; c < rowWords; ++c) {
                const std::uint64_t first = LoadEight(cell + 16 * c);
                const std::uint64_t second = LoadEight(cell + 16 * c + 8);
                for (int b = 0; b < blocks; ++b) {
                    const std::uint16_t hi = GatherBit(first, b);
                    const std::uint16_t lo = GatherBit(second, b);
                    scratch[(static_cast<std::size_t>(b) * planes + p) * rowWords + c] =
                        static_cast<std::uint16_t>(naturalWords ? (hi << 8) | lo : (lo << 8) | hi);
                }
            }
        }
        for (int b = 0; b < blocks; ++b)
            for (int p = 0; p < planes; ++p) {
                const std::size_t stream = static_cast<std::size_t>(b) * planes + p;
                std::memcpy(out.data() + (stream * height + y) * rowWords,
                            scratch.data() + stream * rowWords,
                            static_cast<std::size_t>(rowWords) * 2);
            }
    }
}
