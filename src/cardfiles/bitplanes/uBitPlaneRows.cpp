#include "bitplanes/uBitPlaneRows.h"

#include "bitplanes/uGreyRowDispatch.h"
#include "bitplanes/uPaletteRowDispatch.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define PAVIX_WIDE_ROWS 1
#define PAVIX_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))
#endif

namespace BitPlaneRows {

namespace {

std::atomic<TRowWidth> g_widest{TRowWidth::Widest};

// The "Z7" cards take the two bytes of every word the other way round.
std::uint64_t SwapBytesInWords(std::uint64_t x)
{
    return ((x & 0x00FF00FF00FF00FFULL) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFULL);
}

// The pixels of a chunk of 64 that lie in the row, as a bit per pixel.
std::uint64_t InRow(int count) { return count >= 64 ? ~0ULL : (1ULL << count) - 1; }

void Store(std::uint16_t *at, std::uint64_t four)
{
    std::memcpy(at, &four, sizeof four);
}

#if PAVIX_WIDE_ROWS

// GCC 12's AVX-512 headers make their "undefined" vectors by self-assignment, which its
// own flow analysis then reports as maybe uninitialised inside every intrinsic using one.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Each byte of a 64-bit mask reversed: pixel order to the order of the cells in a word,
// where the first pixel of each eight is the most significant bit.
PAVIX_WIDE inline std::uint64_t CellOrder(std::uint64_t pixels)
{
    const __m128i reversed =
        _mm_gf2p8affine_epi64_epi8(_mm_cvtsi64_si128(static_cast<long long>(pixels)), _mm_set1_epi64x(0x8040201008040201LL), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(reversed));
}

// Sixteen pixels from At, of which Left lie in the row (all sixteen when Full); the others
// read as Fill.
template <bool Full>
PAVIX_WIDE inline __m512i LoadSixteen(const QRgb *at, int left, __m512i fill)
{
    if constexpr (Full)
        return _mm512_loadu_si512(at);
    const __mmask16 in = static_cast<__mmask16>(left <= 0 ? 0 : InRow(left));
    return _mm512_mask_loadu_epi32(fill, in, at);
}

// Words c..c+3 of a single-colour screen, which lights every pixel but the background: 64
// pixels from x. Past the row's end the padding reads as the background.
template <bool Natural, bool Full>
PAVIX_WIDE inline void OnePlaneChunk(const QRgb *row, int x, int width, __m512i background, int c,
                                     std::uint16_t *words)
{
    std::uint64_t lit = 0;
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        const __m512i pixels = LoadSixteen<Full>(row + (x + 16 * q), width - x - 16 * q, background);
        lit |= static_cast<std::uint64_t>(_mm512_cmpneq_epi32_mask(pixels, background)) << (16 * q);
    }
    const std::uint64_t cells = CellOrder(lit);
    Store(words + c, Natural ? SwapBytesInWords(cells) : cells);
}

template <bool Natural>
PAVIX_WIDE void OnePlaneRowOf(const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words)
{
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(background));
    int c = 0;
    for (; 16 * c + 64 <= width; c += 4)
        OnePlaneChunk<Natural, true>(row, 16 * c, width, fill, c, words);
    for (; c < rowWords; c += 4)
        OnePlaneChunk<Natural, false>(row, 16 * c, width, fill, c, words);
}

// The cells of one channel in a word run pixel 7..0, then 15..8; the "Z7" cards swap the
// two bytes, so 15..8, then 7..0.
constexpr std::uint8_t CellPixel(int k, bool natural) { return static_cast<std::uint8_t>(k ^ (natural ? 15 : 7)); }

// Byte indexes into 32 pixels (two registers): the first channel of every pixel in cell
// order, then the second channel of the same. Bytes of a pixel: blue, green, red, alpha.
struct alignas(64) TCellIndex
{
    std::uint8_t Bytes[64];
};

constexpr TCellIndex CellIndex(int first, int second, bool natural)
{
    TCellIndex index{};
    for (int k = 0; k < 32; ++k) {
        index.Bytes[k] = static_cast<std::uint8_t>(4 * CellPixel(k, natural) + first);
        index.Bytes[32 + k] = static_cast<std::uint8_t>(4 * CellPixel(k, natural) + second);
    }
    return index;
}

template <bool Natural>
constexpr TCellIndex RedGreenIndex = CellIndex(2, 1, Natural);
template <bool Natural>
constexpr TCellIndex BlueAlphaIndex = CellIndex(0, 3, Natural);

// The same in pixel order, for rows that put their bits in cell order later.
constexpr TCellIndex PixelIndex(int first, int second)
{
    TCellIndex index{};
    for (int k = 0; k < 32; ++k) {
        index.Bytes[k] = static_cast<std::uint8_t>(4 * k + first);
        index.Bytes[32 + k] = static_cast<std::uint8_t>(4 * k + second);
    }
    return index;
}

constexpr TCellIndex RedGreenPixels = PixelIndex(2, 1);
constexpr TCellIndex BlueAlphaPixels = PixelIndex(0, 3);

// Byte b of every quadword into quadword b: eight bytes of eight quadwords turned about.
constexpr TCellIndex QuadwordBytesTurned()
{
    TCellIndex index{};
    for (int b = 0; b < 8; ++b)
        for (int q = 0; q < 8; ++q)
            index.Bytes[8 * b + q] = static_cast<std::uint8_t>(8 * q + b);
    return index;
}

constexpr TCellIndex kQuadwordBytesTurned = QuadwordBytesTurned();

// The bytes of 64 pixels, one channel to a register in cell order.
struct TChannels
{
    __m512i Values[4]; // red, green, blue, alpha
};

// Two channels of 64 pixels by Index: each permute gives both of 32 pixels, and each
// shuffle one of all 64.
PAVIX_WIDE inline void TwoChannels(const __m512i pixels[4], const TCellIndex &index, __m512i &first, __m512i &second)
{
    const __m512i at = _mm512_load_si512(index.Bytes);
    const __m512i low = _mm512_permutex2var_epi8(pixels[0], at, pixels[1]);
    const __m512i high = _mm512_permutex2var_epi8(pixels[2], at, pixels[3]);
    first = _mm512_shuffle_i64x2(low, high, _MM_SHUFFLE(1, 0, 1, 0));
    second = _mm512_shuffle_i64x2(low, high, _MM_SHUFFLE(3, 2, 3, 2));
}

// Blue and alpha only when asked for (they stay 0 otherwise).
template <bool BlueAlpha>
PAVIX_WIDE inline TChannels ChannelsBy(const __m512i pixels[4], const TCellIndex &redGreen,
                                       const TCellIndex &blueAlpha)
{
    TChannels channels{};
    TwoChannels(pixels, redGreen, channels.Values[0], channels.Values[1]);
    if constexpr (BlueAlpha)
        TwoChannels(pixels, blueAlpha, channels.Values[2], channels.Values[3]);
    return channels;
}

template <bool Natural, bool BlueAlpha>
PAVIX_WIDE inline TChannels ChannelsOf(const __m512i pixels[4])
{
    return ChannelsBy<BlueAlpha>(pixels, RedGreenIndex<Natural>, BlueAlphaIndex<Natural>);
}

// Words c..c+3 of two or three planes: 64 pixels from x, every channel moved into cell
// order in a register of its own, so that its top bits are the cells of four words. A
// pixel lights only when opaque and every byte 0 or 255 (adding one leaves at most the
// lowest bit), on two planes only without blue, and only when it is not the background
// (Keep: when the background would light anything at all). Past the row's end black is
// read, which lights nothing.
template <int Planes, bool Natural, bool Full, bool Keep>
PAVIX_WIDE inline void PaletteCellsChunk(const QRgb *row, int x, int width, const __m512i background[3], int c,
                                         std::uint16_t *words, std::size_t streamStride)
{
    const __m512i black = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    __m512i pixels[4];
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q)
        pixels[q] = LoadSixteen<Full>(row + (x + 16 * q), width - x - 16 * q, black);
    const TChannels channels = ChannelsOf<Natural, true>(pixels);
    const __m512i red = channels.Values[0], green = channels.Values[1];
    const __m512i blue = channels.Values[2], alpha = channels.Values[3];

    const __m512i one = _mm512_set1_epi8(1);
    const __m512i upper = _mm512_set1_epi8(static_cast<char>(0xFE));
    const __m512i top = _mm512_set1_epi8(static_cast<char>(0x80));
    // 0xFE: a | b | c; 0xEC: (a & c) | b, so that the alpha byte must be 255 itself
    const __m512i colours = _mm512_ternarylogic_epi32(_mm512_add_epi8(red, one), _mm512_add_epi8(green, one),
                                                      _mm512_add_epi8(blue, one), 0xFE);
    const __m512i mixed = _mm512_ternarylogic_epi32(colours, _mm512_add_epi8(alpha, one), upper, 0xEC);
    __mmask64 shown = _mm512_testn_epi8_mask(mixed, mixed);
    if constexpr (Keep) {
        __mmask64 same = _mm512_mask_cmpeq_epi8_mask(shown, red, background[0]);
        same = _mm512_mask_cmpeq_epi8_mask(same, green, background[1]);
        shown = _kandn_mask64(_mm512_mask_cmpeq_epi8_mask(same, blue, background[2]), shown);
    }
    if constexpr (Planes == 2)
        shown = _mm512_mask_testn_epi8_mask(shown, blue, top);
    Store(words + c, _mm512_mask_test_epi8_mask(shown, red, top));
    Store(words + streamStride + c, _mm512_mask_test_epi8_mask(shown, green, top));
    if constexpr (Planes == 3)
        Store(words + 2 * streamStride + c, _mm512_mask_test_epi8_mask(shown, blue, top));
}

template <int Planes, bool Natural, bool Keep>
PAVIX_WIDE void PaletteCellsRowOf(const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words,
                                  std::size_t streamStride)
{
    // the background's channels, each byte 0 or 255 when it must be told apart
    const __m512i channels[3] = {_mm512_set1_epi8(static_cast<char>(qRed(background))),
                                 _mm512_set1_epi8(static_cast<char>(qGreen(background))),
                                 _mm512_set1_epi8(static_cast<char>(qBlue(background)))};
    int c = 0;
    for (; 16 * c + 64 <= width; c += 4)
        PaletteCellsChunk<Planes, Natural, true, Keep>(row, 16 * c, width, channels, c, words, streamStride);
    for (; c < rowWords; c += 4)
        PaletteCellsChunk<Planes, Natural, false, Keep>(row, 16 * c, width, channels, c, words, streamStride);
}

// Whether pixels equal to the background must be told apart: only when the background
// itself would light a plane.
bool BackgroundLights(QRgb background, int planes)
{
    const bool pure = (background >> 24) == 0xFF && ((background >> 1) & 0x7F7F7Fu) == (background & 0x7F7F7Fu);
    const bool blue = (background & 0x80u) != 0;
    return pure && (background & 0x808080u) != 0 && (planes == 3 || !blue);
}

template <int Planes, bool Natural>
void PaletteRowOf(const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words,
                  std::size_t streamStride)
{
    if constexpr (Planes == 1)
        OnePlaneRowOf<Natural>(row, width, background, rowWords, words);
    else if (BackgroundLights(background, Planes))
        PaletteCellsRowOf<Planes, Natural, true>(row, width, background, rowWords, words, streamStride);
    else
        PaletteCellsRowOf<Planes, Natural, false>(row, width, background, rowWords, words, streamStride);
}

// levels[v] for 64 bytes: two 128-entry permutes and the top bit of v choosing.
PAVIX_WIDE inline __m512i LookUp(__m512i values, const __m512i table[4])
{
    const __m512i low = _mm512_permutex2var_epi8(table[0], values, table[1]);
    const __m512i high = _mm512_permutex2var_epi8(table[2], values, table[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(values), low, high);
}

// Words c..c+3 of every grey bit of every plane: 64 pixels from x. Cells past the row's
// end, and the background's when Keep, stay dark.
template <int Planes, int Blocks, bool Keep, bool Full>
PAVIX_WIDE inline void GreyChunk(const QRgb *row, int x, int width, const __m512i table[4], __m512i fill, int c,
                                 std::uint16_t *words, std::size_t streamStride)
{
    __m512i pixels[4];
    std::uint64_t shown = ~0ULL; // in pixel order
    if constexpr (Keep || !Full)
        shown = 0;
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        const int left = width - x - 16 * q;
        if constexpr (Full) {
            pixels[q] = _mm512_loadu_si512(row + (x + 16 * q));
        } else {
            const __mmask16 in = static_cast<__mmask16>(left <= 0 ? 0 : InRow(left));
            pixels[q] = _mm512_maskz_loadu_epi32(in, row + (x + 16 * q));
            if constexpr (!Keep)
                shown |= static_cast<std::uint64_t>(in) << (16 * q);
        }
        if constexpr (Keep) {
            const __mmask16 in = Full ? __mmask16(0xFFFF) : static_cast<__mmask16>(left <= 0 ? 0 : InRow(left));
            shown |= static_cast<std::uint64_t>(_mm512_mask_cmpneq_epi32_mask(in, pixels[q], fill)) << (16 * q);
        }
    }
    const TChannels channels = ChannelsOf<false, Planes == 3>(pixels);
    const std::uint64_t cells = (Keep || !Full) ? CellOrder(shown) : ~0ULL;
#pragma GCC unroll 3
    for (int p = 0; p < Planes; ++p) {
        __m512i level = LookUp(channels.Values[p], table);
        if constexpr (Keep || !Full)
            level = _mm512_maskz_mov_epi8(cells, level);
#pragma GCC unroll 8
        for (int b = 0; b < Blocks; ++b) {
            const std::uint64_t bits = _mm512_test_epi8_mask(level, _mm512_set1_epi8(static_cast<char>(1 << b)));
            Store(words + static_cast<std::size_t>(b * Planes + p) * streamStride + c, bits);
        }
    }
}

// Every bit of 64 levels in pixel order, quadword b holding bit b of all of them in cell
// order (the first pixel of each eight in its byte's top bit): the bits of each eight
// levels turned about in one affine step, then the bytes of the eight quadwords.
PAVIX_WIDE inline __m512i BitsOfLevels(__m512i levels)
{
    const __m512i turned = _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(0x8040201008040201LL), levels, 0);
    return _mm512_permutexvar_epi8(_mm512_load_si512(kQuadwordBytesTurned.Bytes), turned);
}

// From four registers of pairs (rows 2i and 2i + 1 of quadwords first, first + 2, first + 4
// and first + 6 in their four 128-bit blocks), those quadwords of all eight rows.
PAVIX_WIDE inline void TurnPairs(const __m512i pairs[4], int first, __m512i turned[8])
{
    const __m512i a0 = _mm512_shuffle_i64x2(pairs[0], pairs[1], 0x88);
    const __m512i a1 = _mm512_shuffle_i64x2(pairs[0], pairs[1], 0xDD);
    const __m512i a2 = _mm512_shuffle_i64x2(pairs[2], pairs[3], 0x88);
    const __m512i a3 = _mm512_shuffle_i64x2(pairs[2], pairs[3], 0xDD);
    turned[first] = _mm512_shuffle_i64x2(a0, a2, 0x88);
    turned[first + 2] = _mm512_shuffle_i64x2(a1, a3, 0x88);
    turned[first + 4] = _mm512_shuffle_i64x2(a0, a2, 0xDD);
    turned[first + 6] = _mm512_shuffle_i64x2(a1, a3, 0xDD);
}

// Eight registers of eight quadwords turned about: quadword k of turned[b] is quadword b of
// rows[k].
PAVIX_WIDE inline void TurnQuadwords(const __m512i rows[8], __m512i turned[8])
{
    __m512i even[4], odd[4];
    for (std::ptrdiff_t i = 0; i < 4; ++i) {
        even[i] = _mm512_unpacklo_epi64(rows[2 * i], rows[2 * i + 1]);
        odd[i] = _mm512_unpackhi_epi64(rows[2 * i], rows[2 * i + 1]);
    }
    TurnPairs(even, 0, turned);
    TurnPairs(odd, 1, turned);
}

// Plane P's levels of 64 pixels from At (channel P in pixel order), the background's 0 when
// Keep.
template <int P, bool Keep>
PAVIX_WIDE inline __m512i PlaneLevels(const QRgb *at, const __m512i table[4], __m512i fill)
{
    __m512i pixels[4];
    std::uint64_t shown = 0; // in pixel order
#pragma GCC unroll 4
    for (std::ptrdiff_t q = 0; q < 4; ++q) {
        pixels[q] = _mm512_loadu_si512(at + 16 * q);
        if constexpr (Keep)
            shown |= static_cast<std::uint64_t>(_mm512_cmpneq_epi32_mask(pixels[q], fill)) << (16 * q);
    }
    __m512i first, second;
    TwoChannels(pixels, P < 2 ? RedGreenPixels : BlueAlphaPixels, first, second);
    __m512i level = LookUp(P == 1 ? second : first, table);
    if constexpr (Keep)
        level = _mm512_maskz_mov_epi8(shown, level);
    return level;
}

// Words c..c+31 of every grey bit of plane P: 512 pixels from x, all in the row. Each 64
// give a register of all their bits, a quadword per grey bit, and eight such turned about
// are a whole cache line of every stream, stored at once. One plane at a time, so that the
// eight registers of bits, the table and the pixels at hand stay in registers; the
// pixels are read again from the nearest cache for each plane.
template <int P, int Planes, int Blocks, bool Keep>
PAVIX_WIDE inline void GreyGroupPlane(const QRgb *row, int x, const __m512i table[4], __m512i fill, int c,
                                      std::uint16_t *words, std::size_t streamStride)
{
    __m512i bits[8];
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
        bits[k] = BitsOfLevels(PlaneLevels<P, Keep>(row + (x + 64 * k), table, fill));
    __m512i lines[8];
    TurnQuadwords(bits, lines);
    for (int b = 0; b < Blocks; ++b)
        _mm512_storeu_si512(words + static_cast<std::size_t>(b * Planes + P) * streamStride + c, lines[b]);
}

template <int Planes, int Blocks, bool Keep>
PAVIX_WIDE inline void GreyGroup(const QRgb *row, int x, const __m512i table[4], __m512i fill, int c,
                                 std::uint16_t *words, std::size_t streamStride)
{
    GreyGroupPlane<0, Planes, Blocks, Keep>(row, x, table, fill, c, words, streamStride);
    if constexpr (Planes > 1)
        GreyGroupPlane<1, Planes, Blocks, Keep>(row, x, table, fill, c, words, streamStride);
    if constexpr (Planes > 2)
        GreyGroupPlane<2, Planes, Blocks, Keep>(row, x, table, fill, c, words, streamStride);
}

template <int Planes, int Blocks, bool Keep>
PAVIX_WIDE void GreyRowOf(const QRgb *row, int width, const std::uint8_t *levels, QRgb background, int rowWords,
                          std::uint16_t *words, std::size_t streamStride)
{
    __m512i table[4];
    for (std::ptrdiff_t k = 0; k < 4; ++k)
        table[k] = _mm512_loadu_si512(levels + 64 * k);
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(background));
    int c = 0;
    for (; 16 * c + 512 <= width; c += 32)
        GreyGroup<Planes, Blocks, Keep>(row, 16 * c, table, fill, c, words, streamStride);
    for (; 16 * c + 64 <= width; c += 4)
        GreyChunk<Planes, Blocks, Keep, true>(row, 16 * c, width, table, fill, c, words, streamStride);
    for (; c < rowWords; c += 4)
        GreyChunk<Planes, Blocks, Keep, false>(row, 16 * c, width, table, fill, c, words, streamStride);
}

#pragma GCC diagnostic pop
#endif

} // namespace

bool WideAvailable()
{
#if PAVIX_WIDE_ROWS
    static const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                                && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
    return present && WidestAllowed() == TRowWidth::Widest;
#else
    return false;
#endif
}

void SetWidestAllowed(TRowWidth width) { g_widest.store(width, std::memory_order_relaxed); }

TRowWidth WidestAllowed() { return g_widest.load(std::memory_order_relaxed); }

void PackPaletteRow(const QRgb *row, int width, int planes, bool natural, QRgb background, int rowWords,
                    std::uint16_t *words, std::size_t streamStride)
{
#if PAVIX_WIDE_ROWS
    DispatchPaletteRow(planes, natural, [&](auto count, auto order) {
        PaletteRowOf<decltype(count)::value, decltype(order)::value>(row, width, background, rowWords, words,
                                                                     streamStride);
    });
#else
    (void)row, (void)width, (void)planes, (void)natural, (void)background, (void)rowWords, (void)words,
        (void)streamStride;
#endif
}

void PackGreyRow(const QRgb *row, int width, int planes, int blocks, const std::uint8_t *levels, bool keep,
                 QRgb background, int rowWords, std::uint16_t *words, std::size_t streamStride)
{
#if PAVIX_WIDE_ROWS
    DispatchGreyRow(planes, blocks, keep, [&](auto count, auto bits, auto kept) {
        GreyRowOf<decltype(count)::value, decltype(bits)::value, decltype(kept)::value>(row, width, levels, background,
                                                                                        rowWords, words, streamStride);
    });
#else
    (void)row, (void)width, (void)planes, (void)blocks, (void)levels, (void)keep, (void)background, (void)rowWords,
        (void)words, (void)streamStride;
#endif
}

} // namespace BitPlaneRows
