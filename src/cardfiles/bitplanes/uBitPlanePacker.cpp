#include "bitplanes/uBitPlanePacker.h"

#include "bitplanes/uBitPlaneAvx2Rows.h"
#include "bitplanes/uBitPlaneRows.h"
#include "bitplanes/uPaletteRowDispatch.h"

#include "services/uQuendraHelper.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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
[[maybe_unused]] inline std::uint8_t GatherBit(std::uint64_t values, int bit) // without SSE2
{
    return static_cast<std::uint8_t>(
        (((values >> bit) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56);
}

// Eight cells as FillRow leaves them (each group of eight stored last cell first), so that
// a plain little-endian load puts cell 0 in the most significant byte.
[[maybe_unused]] inline std::uint64_t LoadEight(const std::uint8_t *values) // without SSE2
{
    std::uint64_t x;
    std::memcpy(&x, values, 8);
    return x;
}

// Where FillRow stores cell x: reversed within its group of eight.
constexpr int CellAt(int x) { return x ^ 7; }

// One row of per-plane values (a grey level, or 0/1) for Planes planes: straight-line code
// per kind, since this loop is half of the packing. Keep says whether the background must
// be told apart: not when its own grey levels are all 0.
template <int Planes, bool Grey, bool Keep>
void FillRowOf(const QRgb *row, int width, int stride, QRgb background, const std::uint8_t *allowed,
               const std::uint8_t *levels, std::uint8_t *values)
{
    std::uint8_t *v0 = values;
    std::uint8_t *v1 = values + stride;
    std::uint8_t *v2 = values + 2 * std::ptrdiff_t{stride};
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = row[x];
        const int at = CellAt(x);
        // The background lights nothing; decided without a branch, like the palette.
        const std::uint8_t keep = !Keep || pixel != background ? 0xFF : 0;
        if constexpr (Grey) {
            v0[at] = levels[qRed(pixel)] & keep;
            if constexpr (Planes > 1)
                v1[at] = levels[qGreen(pixel)] & keep;
            if constexpr (Planes > 2)
                v2[at] = levels[qBlue(pixel)] & keep;
        } else {
            // a single-colour screen lights every colour that is not the background
            const std::uint8_t mask = (Planes == 1 ? 1 : PaletteMask(pixel, allowed)) & keep;
            v0[at] = mask & 1;
            if constexpr (Planes > 1)
                v1[at] = (mask >> 1) & 1;
            if constexpr (Planes > 2)
                v2[at] = (mask >> 2) & 1;
        }
    }
}

template <int Planes>
void FillRowFor(bool grey, bool keep, const QRgb *row, int width, int stride, QRgb background,
                const std::uint8_t *allowed, const std::uint8_t *levels, std::uint8_t *values)
{
    if (grey)
        return keep ? FillRowOf<Planes, true, true>(row, width, stride, background, allowed, levels, values)
                    : FillRowOf<Planes, true, false>(row, width, stride, background, allowed, levels, values);
    FillRowOf<Planes, false, true>(row, width, stride, background, allowed, levels, values);
}

// The words of one row of one plane: sixteen cells to a word, one word per grey bit
// (Blocks of them), written to words[b * blockStride + c].
template <int Blocks, bool Natural>
void GatherRow(const std::uint8_t *cells, int rowWords, std::uint16_t *words, std::size_t blockStride)
{
    for (int c = 0; c < rowWords; ++c) {
#if defined(__SSE2__)
        // After a shift the top bit of every byte is one grey bit, and one movemask
        // collects all sixteen in stream order (cell 0 in bit 7, cell 8 in bit 15).
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cells + 16 * std::ptrdiff_t{c}));
#pragma GCC unroll 8
        for (int b = 0; b < Blocks; ++b) {
            const int m = _mm_movemask_epi8(_mm_slli_epi16(v, 7 - b));
            words[static_cast<std::size_t>(b) * blockStride + c] =
                static_cast<std::uint16_t>(Natural ? ((m & 0xFF) << 8) | (m >> 8) : m);
        }
#else
        const std::uint64_t first = LoadEight(cells + 16 * c);
        const std::uint64_t second = LoadEight(cells + 16 * c + 8);
        for (int b = 0; b < Blocks; ++b) {
            const std::uint16_t hi = GatherBit(first, b);
            const std::uint16_t lo = GatherBit(second, b);
            words[static_cast<std::size_t>(b) * blockStride + c] =
                static_cast<std::uint16_t>(Natural ? (hi << 8) | lo : (lo << 8) | hi);
        }
#endif
    }
}

#if defined(__SSE2__)
// A palette screen needs no per-cell values: sixteen pixels go straight into one word per
// plane, four pixels to a vector.

// Four pixels in the other order: the cells of a word run 7..0, then 15..8.
inline __m128i Reversed(__m128i pixels) { return _mm_shuffle_epi32(pixels, _MM_SHUFFLE(0, 1, 2, 3)); }

// The pixel where it lights anything, else 0, as PaletteMask decides: on a single-colour
// screen all ones for any pixel but the background; on the others only opaque pure colours
// (adding one to every byte leaves at most its lowest bit), and on a double-colour screen
// none with blue.
template <int Planes>
inline __m128i LitPixels(__m128i pixels, __m128i background)
{
    const __m128i isBackground = _mm_cmpeq_epi32(pixels, background);
    if constexpr (Planes == 1)
        return _mm_andnot_si128(isBackground, _mm_set1_epi32(-1));
    const __m128i mixed =
        _mm_and_si128(_mm_add_epi8(pixels, _mm_set1_epi8(1)), _mm_set1_epi32(static_cast<int>(0xFFFEFEFEu)));
    const __m128i pure = _mm_cmpeq_epi32(mixed, _mm_setzero_si128());
    __m128i lit = _mm_and_si128(_mm_andnot_si128(isBackground, pure), pixels);
    if constexpr (Planes == 2)
        lit = _mm_andnot_si128(_mm_srai_epi32(_mm_slli_epi32(lit, 24), 31), lit);
    return lit;
}

// Plane P's colour bit of every lit pixel moved to its sign: red, green, blue.
template <int Planes, int P>
inline __m128i PlaneSign(__m128i lit)
{
    return Planes == 1 ? lit : _mm_slli_epi32(lit, 8 * (P + 1));
}

template <int Planes, int P, bool Natural>
inline void StorePlane(const __m128i q[4], std::uint16_t *words, std::size_t at)
{
    // signed packing keeps every sign, and one movemask collects the sixteen
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(PlaneSign<Planes, P>(q[0]), PlaneSign<Planes, P>(q[1])),
                                          _mm_packs_epi32(PlaneSign<Planes, P>(q[2]), PlaneSign<Planes, P>(q[3])));
    const int m = _mm_movemask_epi8(bytes);
    words[at] = static_cast<std::uint16_t>(Natural ? ((m & 0xFF) << 8) | (m >> 8) : m);
}

template <int Planes, bool Natural>
void PackPaletteRow(const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words, int stride)
{
    const __m128i fill = _mm_set1_epi32(static_cast<int>(background));
    QRgb tail[16];
    for (int c = 0; c < rowWords; ++c) {
        const QRgb *pixels = row + 16 * std::ptrdiff_t{c};
        if (16 * c + 16 > width) {
            // the padding past the row's end lights nothing, like the background
            const int n = width - 16 * c;
            std::copy(pixels, pixels + n, tail);
            std::fill(tail + n, tail + 16, background);
            pixels = tail;
        }
        const auto four = [&](int i) {
            return LitPixels<Planes>(Reversed(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + 4 * std::ptrdiff_t{i}))),
                                     fill);
        };
        const __m128i q[4] = {four(1), four(0), four(3), four(2)};
        const std::size_t at = static_cast<std::size_t>(c);
        StorePlane<Planes, 0, Natural>(q, words, at);
        if constexpr (Planes > 1)
            StorePlane<Planes, 1, Natural>(q, words, at + static_cast<std::size_t>(stride));
        if constexpr (Planes > 2)
            StorePlane<Planes, 2, Natural>(q, words, at + 2 * static_cast<std::size_t>(stride));
    }
}

#endif

template <int Blocks>
void GatherRowFor(bool natural, const std::uint8_t *cells, int rowWords, std::uint16_t *words,
                  std::size_t blockStride)
{
    natural ? GatherRow<Blocks, true>(cells, rowWords, words, blockStride)
            : GatherRow<Blocks, false>(cells, rowWords, words, blockStride);
}

} // namespace

bool TBitPlanePacker::Keeps(QRgb background) const
{
    return !GreyBits() || m_levels[qRed(background)] || m_levels[qGreen(background)] || m_levels[qBlue(background)];
}

void TBitPlanePacker::FillRow(const QRgb *row, int width, int stride, QRgb background, const std::uint8_t *allowed,
                              std::uint8_t *values) const
{
    const bool grey = GreyBits() != 0;
    const bool keep = Keeps(background);
    // Planes past the third light nothing; their values stay 0.
    switch (std::min(m_format.PlaneCount, 3)) {
    case 1: return FillRowFor<1>(grey, keep, row, width, stride, background, allowed, m_levels, values);
    case 2: return FillRowFor<2>(grey, keep, row, width, stride, background, allowed, m_levels, values);
    case 3: return FillRowFor<3>(grey, keep, row, width, stride, background, allowed, m_levels, values);
    default: return;
    }
}

TBitPlanePacker::TBitPlanePacker(const TBitPlaneFormat &format) : m_format(format), m_levels{}
{
    if (m_format.GreyLevels != 32 && m_format.GreyLevels != 256)
        m_format.GreyLevels = 0;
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
    return m_format.GreyLevels == 256  ? 8
           : m_format.GreyLevels == 32 ? 5
                                       : 0;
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
    Pack(bitmap, background, out);
    return out;
}

void TBitPlanePacker::Pack(const QImage &bitmap, QRgb background, TWordList &out) const
{
    const std::int64_t count = WordCount(bitmap.width(), bitmap.height());
    out.resize(static_cast<std::size_t>(count));
    if (count == 0)
        return;
    if (bitmap.format() == QImage::Format_ARGB32 || bitmap.format() == QImage::Format_RGB32)
        PackRows(bitmap, background, out);
    else
        PackRows(bitmap.convertToFormat(QImage::Format_ARGB32), background, out);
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
    // Scratch rows are whole groups of four words, as the wide rows store them.
    const int scratchStride = (rowWords + 3) / 4 * 4;
    std::vector<std::uint8_t> values(static_cast<std::size_t>(planes) * stride, 0);
    std::vector<std::uint16_t> scratch(static_cast<std::size_t>(blocks) * planes * scratchStride);
    const auto CopyOut = [&](int y) {
        for (int b = 0; b < blocks; ++b)
            for (int p = 0; p < planes; ++p) {
                const std::size_t stream = static_cast<std::size_t>(b) * planes + p;
                std::memcpy(out.data() + (stream * height + y) * rowWords, scratch.data() + stream * scratchStride,
                            static_cast<std::size_t>(rowWords) * 2);
            }
    };
    const bool wide = BitPlaneRows::WideAvailable() && planes >= 1 && planes <= 3 && !cellBytes;
    const bool avx2 = !wide && planes >= 1 && planes <= 3 && !cellBytes && BitPlaneAvx2Rows::Available();
    const bool keep = Keeps(background);

    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (cellBytes) {
            FillRow(row, width, stride, background, allowed, values.data());
            const int shift = 8 - greyBits;
            for (int p = 0; p < planes; ++p) {
                const std::uint8_t *cell = values.data() + static_cast<std::size_t>(p) * stride;
                std::uint16_t *dst = out.data()
                                     + (static_cast<std::size_t>(p) * height + y) * (stride / 2);
                for (int k = 0; k < stride / 2; ++k)
                    dst[k] = static_cast<std::uint16_t>(((cell[CellAt(2 * k)] << shift) << 8)
                                                        | ((cell[CellAt(2 * k + 1)] << shift) & 0xFF));
            }
            continue;
        }
        if (wide) {
            // Up to three streams go straight into the words when whole groups of four make
            // a row, and grey streams when whole cache lines do (the grey rows store a line
            // of every stream at once). Others go through scratch: their rows lie a plane
            // apart, often a multiple of the page size, and small stores to all of them at
            // once would keep evicting each other's cache lines.
            const bool direct = rowWords % 4 == 0 && (planes * blocks <= 3 || (greyBits && rowWords % 32 == 0));
            std::uint16_t *words = direct ? out.data() + static_cast<std::size_t>(y) * rowWords : scratch.data();
            const std::size_t streamStride =
                direct ? static_cast<std::size_t>(height) * rowWords : static_cast<std::size_t>(scratchStride);
            if (greyBits)
                BitPlaneRows::PackGreyRow(row, width, planes, blocks, m_levels, keep, background, rowWords, words,
                                          streamStride);
            else
                BitPlaneRows::PackPaletteRow(row, width, planes, naturalWords, background, rowWords, words,
                                             streamStride);
            if (!direct)
                CopyOut(y);
            continue;
        }

        if (avx2) {
            if (greyBits)
                BitPlaneAvx2Rows::PackGreyRow(row, width, planes, blocks, m_levels, keep, background, rowWords,
                                              scratch.data(), scratchStride);
            else
                BitPlaneAvx2Rows::PackPaletteRow(row, width, planes, naturalWords, background, rowWords,
                                                 scratch.data(), scratchStride);
            CopyOut(y);
            continue;
        }
#if defined(__SSE2__)
        if (!greyBits && planes >= 1 && planes <= 3) {
            DispatchPaletteRow(planes, naturalWords, [&](auto count, auto order) {
                PackPaletteRow<decltype(count)::value, decltype(order)::value>(row, width, background, rowWords,
                                                                               scratch.data(), scratchStride);
            });
            CopyOut(y);
            continue;
        }
#endif
        FillRow(row, width, stride, background, allowed, values.data());
        for (int p = 0; p < planes; ++p) {
            const std::uint8_t *cells = values.data() + static_cast<std::size_t>(p) * stride;
            std::uint16_t *words = scratch.data() + static_cast<std::size_t>(p) * scratchStride;
            const std::size_t blockStride = static_cast<std::size_t>(planes) * scratchStride;
            switch (blocks) {
            case 8: GatherRowFor<8>(naturalWords, cells, rowWords, words, blockStride); break;
            case 5: GatherRowFor<5>(naturalWords, cells, rowWords, words, blockStride); break;
            default: GatherRowFor<1>(naturalWords, cells, rowWords, words, blockStride); break;
            }
        }
        CopyOut(y);
    }
}
