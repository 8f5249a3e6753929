#include "uBitPlaneRows.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define PAVIX_WIDE_ROWS 1
#define PAVIX_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))
#endif

namespace BitPlaneRows {

namespace {

std::atomic<bool> g_allowed{true};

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

// The lit pixels of sixteen, in pixel order: any but the background on a single-colour
// screen; else opaque pure colours only (every byte 0 or 255: the top bits of the bytes,
// spread over their bytes, give the pixel back), none with blue on two planes.
template <int Planes>
PAVIX_WIDE inline void LitOfSixteen(__m512i pixels, __m512i background, __mmask16 lit[3])
{
    const __mmask16 notBackground = _mm512_cmpneq_epi32_mask(pixels, background);
    if constexpr (Planes == 1) {
        lit[0] = notBackground;
        return;
    }
    const __m512i tops = _mm512_and_si512(_mm512_srli_epi32(pixels, 7), _mm512_set1_epi32(0x01010101));
    const __m512i spread = _mm512_or_si512(_mm512_sub_epi32(_mm512_slli_epi32(tops, 8), tops),
                                           _mm512_set1_epi32(static_cast<int>(0xFF000000u)));
    __mmask16 ok = _mm512_mask_cmpeq_epi32_mask(notBackground, pixels, spread);
    const __m512i blue = _mm512_set1_epi32(0x80);
    if constexpr (Planes == 2)
        ok = _mm512_mask_testn_epi32_mask(ok, pixels, blue);
    lit[0] = _mm512_mask_test_epi32_mask(ok, pixels, _mm512_set1_epi32(0x800000));
    lit[1] = _mm512_mask_test_epi32_mask(ok, pixels, _mm512_set1_epi32(0x8000));
    if constexpr (Planes == 3)
        lit[2] = _mm512_mask_test_epi32_mask(ok, pixels, blue);
}

// Words c..c+3 of every plane: 64 pixels from x.
template <int Planes, bool Natural, bool Full>
PAVIX_WIDE inline void PaletteChunk(const QRgb *row, int x, int width, __m512i fill, int c, std::uint16_t *words,
                                    std::size_t streamStride)
{
    std::uint64_t planes[3] = {0, 0, 0};
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        // past the row's end the padding lights nothing, like the background
        __mmask16 lit[3];
        LitOfSixteen<Planes>(LoadSixteen<Full>(row + x + 16 * q, width - x - 16 * q, fill), fill, lit);
#pragma GCC unroll 3
        for (int p = 0; p < Planes; ++p)
            planes[p] |= static_cast<std::uint64_t>(lit[p]) << (16 * q);
    }
#pragma GCC unroll 3
    for (int p = 0; p < Planes; ++p) {
        const std::uint64_t cells = CellOrder(planes[p]);
        Store(words + p * streamStride + c, Natural ? SwapBytesInWords(cells) : cells);
    }
}

template <int Planes, bool Natural>
PAVIX_WIDE void PaletteRowOf(const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words,
                             std::size_t streamStride)
{
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(background));
    int c = 0;
    for (; 16 * c + 64 <= width; c += 4)
        PaletteChunk<Planes, Natural, true>(row, 16 * c, width, fill, c, words, streamStride);
    for (; c < rowWords; c += 4)
        PaletteChunk<Planes, Natural, false>(row, 16 * c, width, fill, c, words, streamStride);
}

// Cell k of 32 holds pixel k ^ 7: red of 32 pixels, then green of the same; blue twice.
#define PAVIX_CELL(k, o) std::uint8_t(4 * ((k) ^ 7) + (o))
#define PAVIX_EIGHT(k, o)                                                                                              \
    PAVIX_CELL(k, o), PAVIX_CELL(k + 1, o), PAVIX_CELL(k + 2, o), PAVIX_CELL(k + 3, o), PAVIX_CELL(k + 4, o),          \
        PAVIX_CELL(k + 5, o), PAVIX_CELL(k + 6, o), PAVIX_CELL(k + 7, o)
#define PAVIX_THIRTY_TWO(o) PAVIX_EIGHT(0, o), PAVIX_EIGHT(8, o), PAVIX_EIGHT(16, o), PAVIX_EIGHT(24, o)
alignas(64) constexpr std::uint8_t RedGreenCells[64] = {PAVIX_THIRTY_TWO(2), PAVIX_THIRTY_TWO(1)};
alignas(64) constexpr std::uint8_t BlueCells[64] = {PAVIX_THIRTY_TWO(0), PAVIX_THIRTY_TWO(0)};
#undef PAVIX_THIRTY_TWO
#undef PAVIX_EIGHT
#undef PAVIX_CELL

// The colour bytes of 64 pixels in four registers, each channel in cell order.
struct TChannels
{
    __m512i Values[3]; // red, green, blue
};

template <int Planes>
PAVIX_WIDE inline TChannels ChannelsOf(const __m512i pixels[4])
{
    const __m512i rg = _mm512_load_si512(RedGreenCells);
    const __m512i first = _mm512_permutex2var_epi8(pixels[0], rg, pixels[1]);
    const __m512i second = _mm512_permutex2var_epi8(pixels[2], rg, pixels[3]);
    TChannels channels;
    channels.Values[0] = _mm512_shuffle_i64x2(first, second, _MM_SHUFFLE(1, 0, 1, 0));
    channels.Values[1] = _mm512_shuffle_i64x2(first, second, _MM_SHUFFLE(3, 2, 3, 2));
    if constexpr (Planes == 3) {
        const __m512i b = _mm512_load_si512(BlueCells);
        channels.Values[2] = _mm512_shuffle_i64x2(_mm512_permutex2var_epi8(pixels[0], b, pixels[1]),
                                                  _mm512_permutex2var_epi8(pixels[2], b, pixels[3]),
                                                  _MM_SHUFFLE(1, 0, 1, 0));
    } else {
        channels.Values[2] = _mm512_setzero_si512();
    }
    return channels;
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
            pixels[q] = _mm512_loadu_si512(row + x + 16 * q);
        } else {
            const __mmask16 in = static_cast<__mmask16>(left <= 0 ? 0 : InRow(left));
            pixels[q] = _mm512_maskz_loadu_epi32(in, row + x + 16 * q);
            if constexpr (!Keep)
                shown |= static_cast<std::uint64_t>(in) << (16 * q);
        }
        if constexpr (Keep) {
            const __mmask16 in = Full ? __mmask16(0xFFFF) : static_cast<__mmask16>(left <= 0 ? 0 : InRow(left));
            shown |= static_cast<std::uint64_t>(_mm512_mask_cmpneq_epi32_mask(in, pixels[q], fill)) << (16 * q);
        }
    }
    const TChannels channels = ChannelsOf<Planes>(pixels);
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

template <int Planes, int Blocks, bool Keep>
PAVIX_WIDE void GreyRowOf(const QRgb *row, int width, const std::uint8_t *levels, QRgb background, int rowWords,
                          std::uint16_t *words, std::size_t streamStride)
{
    __m512i table[4];
    for (int k = 0; k < 4; ++k)
        table[k] = _mm512_loadu_si512(levels + 64 * k);
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(background));
    int c = 0;
    for (; 16 * c + 64 <= width; c += 4)
        GreyChunk<Planes, Blocks, Keep, true>(row, 16 * c, width, table, fill, c, words, streamStride);
    for (; c < rowWords; c += 4)
        GreyChunk<Planes, Blocks, Keep, false>(row, 16 * c, width, table, fill, c, words, streamStride);
}

template <int Planes, int Blocks>
void GreyRowFor(bool keep, const QRgb *row, int width, const std::uint8_t *levels, QRgb background, int rowWords,
                std::uint16_t *words, std::size_t streamStride)
{
    keep ? GreyRowOf<Planes, Blocks, true>(row, width, levels, background, rowWords, words, streamStride)
         : GreyRowOf<Planes, Blocks, false>(row, width, levels, background, rowWords, words, streamStride);
}

template <int Planes>
void GreyRowFor(int blocks, bool keep, const QRgb *row, int width, const std::uint8_t *levels, QRgb background,
                int rowWords, std::uint16_t *words, std::size_t streamStride)
{
    if (blocks == 8)
        GreyRowFor<Planes, 8>(keep, row, width, levels, background, rowWords, words, streamStride);
    else
        GreyRowFor<Planes, 5>(keep, row, width, levels, background, rowWords, words, streamStride);
}

template <int Planes>
void PaletteRowFor(bool natural, const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words,
                   std::size_t streamStride)
{
    natural ? PaletteRowOf<Planes, true>(row, width, background, rowWords, words, streamStride)
            : PaletteRowOf<Planes, false>(row, width, background, rowWords, words, streamStride);
}

#pragma GCC diagnostic pop
#endif

} // namespace

bool WideAvailable()
{
#if PAVIX_WIDE_ROWS
    static const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                                && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
    return present && g_allowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void SetWideAllowed(bool allowed) { g_allowed.store(allowed, std::memory_order_relaxed); }

void PackPaletteRow(const QRgb *row, int width, int planes, bool natural, QRgb background, int rowWords,
                    std::uint16_t *words, std::size_t streamStride)
{
#if PAVIX_WIDE_ROWS
    switch (planes) {
    case 1: return PaletteRowFor<1>(natural, row, width, background, rowWords, words, streamStride);
    case 2: return PaletteRowFor<2>(natural, row, width, background, rowWords, words, streamStride);
    default: return PaletteRowFor<3>(natural, row, width, background, rowWords, words, streamStride);
    }
#else
    (void)row, (void)width, (void)planes, (void)natural, (void)background, (void)rowWords, (void)words,
        (void)streamStride;
#endif
}

void PackGreyRow(const QRgb *row, int width, int planes, int blocks, const std::uint8_t *levels, bool keep,
                 QRgb background, int rowWords, std::uint16_t *words, std::size_t streamStride)
{
#if PAVIX_WIDE_ROWS
    switch (planes) {
    case 1: return GreyRowFor<1>(blocks, keep, row, width, levels, background, rowWords, words, streamStride);
    case 2: return GreyRowFor<2>(blocks, keep, row, width, levels, background, rowWords, words, streamStride);
    default: return GreyRowFor<3>(blocks, keep, row, width, levels, background, rowWords, words, streamStride);
    }
#else
    (void)row, (void)width, (void)planes, (void)blocks, (void)levels, (void)keep, (void)background, (void)rowWords,
        (void)words, (void)streamStride;
#endif
}

} // namespace BitPlaneRows
