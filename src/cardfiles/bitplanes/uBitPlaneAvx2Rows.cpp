#include "bitplanes/uBitPlaneAvx2Rows.h"

#include "bitplanes/uBitPlaneRows.h"
#include "bitplanes/uGreyRowDispatch.h"
#include "bitplanes/uPaletteRowDispatch.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define PAVIX_AVX2_ROWS 1
#define PAVIX_AVX2 __attribute__((target("avx2")))
#endif

namespace BitPlaneAvx2Rows {

namespace {

#if PAVIX_AVX2_ROWS

// The pixel where it lights anything, else 0: on a single-colour screen all ones for any
// pixel but the background; on the others only opaque pure colours (adding one to every
// byte leaves at most its lowest bit) but the background, and on two planes none with blue.
template <int Planes>
PAVIX_AVX2 inline __m256i LitPixels(__m256i pixels, __m256i background)
{
    const __m256i isBackground = _mm256_cmpeq_epi32(pixels, background);
    if constexpr (Planes == 1)
        return _mm256_andnot_si256(isBackground, _mm256_set1_epi32(-1));
    const __m256i mixed = _mm256_and_si256(_mm256_add_epi8(pixels, _mm256_set1_epi8(1)),
                                           _mm256_set1_epi32(static_cast<int>(0xFFFEFEFEu)));
    const __m256i pure = _mm256_cmpeq_epi32(mixed, _mm256_setzero_si256());
    __m256i lit = _mm256_and_si256(_mm256_andnot_si256(isBackground, pure), pixels);
    if constexpr (Planes == 2)
        lit = _mm256_andnot_si256(_mm256_srai_epi32(_mm256_slli_epi32(lit, 24), 31), lit);
    return lit;
}

// Half Select of two registers each (0x20 the low halves, 0x31 the high), every four
// pixels reversed: the packs below work within 128-bit halves, and in these orders their
// bytes come out in the order of a word's cells.
template <int Select>
PAVIX_AVX2 inline __m256i ReversedHalves(__m256i a, __m256i b)
{
    return _mm256_shuffle_epi32(_mm256_permute2x128_si256(a, b, Select), _MM_SHUFFLE(0, 1, 2, 3));
}

// Plane P's bit of 32 lit pixels, two words: its colour bit moved to the sign (red,
// green, blue), kept through signed packing, and collected by one movemask.
template <int Planes, int P>
PAVIX_AVX2 inline std::uint32_t PlaneBits(const __m256i lit[4])
{
    constexpr int shift = Planes == 1 ? 0 : 8 * (P + 1);
    const __m256i low = _mm256_packs_epi32(_mm256_slli_epi32(lit[0], shift), _mm256_slli_epi32(lit[1], shift));
    const __m256i high = _mm256_packs_epi32(_mm256_slli_epi32(lit[2], shift), _mm256_slli_epi32(lit[3], shift));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(low, high)));
}

inline void StoreTwo(std::uint16_t *at, std::uint32_t two)
{
    std::memcpy(at, &two, sizeof two);
}

// Words c and c + 1 of every plane from 32 pixels. Cell k of a word holds pixel k ^ 7,
// or k ^ 15 in the "Z7" order, which takes the same registers the other way round.
template <int Planes, bool Natural>
PAVIX_AVX2 inline void PaletteChunk(const QRgb *pixels, __m256i background, int c, std::uint16_t *words,
                                    std::size_t streamStride)
{
    __m256i loaded[4];
    for (std::ptrdiff_t q = 0; q < 4; ++q)
        loaded[q] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pixels + 8 * q));
    const __m256i first = ReversedHalves<0x31>(loaded[0], loaded[2]);
    const __m256i second = ReversedHalves<0x20>(loaded[0], loaded[2]);
    const __m256i third = ReversedHalves<0x31>(loaded[1], loaded[3]);
    const __m256i fourth = ReversedHalves<0x20>(loaded[1], loaded[3]);
    const __m256i lit[4] = {LitPixels<Planes>(Natural ? third : first, background),
                            LitPixels<Planes>(Natural ? fourth : second, background),
                            LitPixels<Planes>(Natural ? first : third, background),
                            LitPixels<Planes>(Natural ? second : fourth, background)};
    StoreTwo(words + c, PlaneBits<Planes, 0>(lit));
    if constexpr (Planes > 1)
        StoreTwo(words + streamStride + c, PlaneBits<Planes, 1>(lit));
    if constexpr (Planes > 2)
        StoreTwo(words + 2 * streamStride + c, PlaneBits<Planes, 2>(lit));
}

template <int Planes, bool Natural>
PAVIX_AVX2 void PaletteRowOf(const QRgb *row, int width, QRgb background, int rowWords, std::uint16_t *words,
                             std::size_t streamStride)
{
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(background));
    int c = 0;
    for (; 16 * c + 32 <= width; c += 2)
        PaletteChunk<Planes, Natural>(row + 16 * std::ptrdiff_t{c}, fill, c, words, streamStride);
    if (c < rowWords) {
        // the padding past the row's end lights nothing, like the background
        QRgb tail[32];
        const int n = width - 16 * c;
        std::copy(row + 16 * std::ptrdiff_t{c}, row + width, tail);
        std::fill(tail + n, tail + 32, background);
        PaletteChunk<Planes, Natural>(tail, fill, c, words, streamStride);
    }
}

// levels[16 h + v & 15] for 32 bytes of v (low: v & 15).
PAVIX_AVX2 inline __m256i Sixteen(const std::uint8_t *levels, int h, __m256i low)
{
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i *>(levels + 16 * std::ptrdiff_t{h}));
    return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(table), low);
}

// levels[v] for 32 bytes: sixteen lookups of sixteen entries by the low four bits of v, and
// its upper four bits choosing among them, one bit at a time.
PAVIX_AVX2 inline __m256i LookUp(__m256i values, const std::uint8_t *levels)
{
    const __m256i low = _mm256_and_si256(values, _mm256_set1_epi8(0x0F));
    // bit 4 + k of every byte moved to its top, where the blends read it
    const __m256i bit4 = _mm256_slli_epi16(values, 3);
    __m256i pairs[8];
    for (int i = 0; i < 8; ++i)
        pairs[i] = _mm256_blendv_epi8(Sixteen(levels, 2 * i, low), Sixteen(levels, 2 * i + 1, low), bit4);
    const __m256i bit5 = _mm256_slli_epi16(values, 2);
    __m256i fours[4];
    for (std::ptrdiff_t i = 0; i < 4; ++i)
        fours[i] = _mm256_blendv_epi8(pairs[2 * i], pairs[2 * i + 1], bit5);
    const __m256i bit6 = _mm256_slli_epi16(values, 1);
    return _mm256_blendv_epi8(_mm256_blendv_epi8(fours[0], fours[1], bit6),
                              _mm256_blendv_epi8(fours[2], fours[3], bit6), values);
}

// The red, green and blue bytes of 32 pixels, each in a register of its own: the pixels of
// each 128-bit half split into channels (every four reversed), and the channels of the four
// registers then brought together. A word's cells are one permute away.
struct TGreyChannels
{
    __m256i Values[3]; // red, green, blue
};

PAVIX_AVX2 inline TGreyChannels ChannelsOf(const __m256i pixels[4])
{
    // bytes of a pixel: blue, green, red, alpha
    const __m256i split = _mm256_setr_epi8(14, 10, 6, 2, 13, 9, 5, 1, 12, 8, 4, 0, 15, 11, 7, 3, 14, 10, 6, 2, 13,
                                           9, 5, 1, 12, 8, 4, 0, 15, 11, 7, 3);
    __m256i x[4];
    for (int q = 0; q < 4; ++q)
        x[q] = _mm256_shuffle_epi8(pixels[q], split);
    const __m256i redGreen01 = _mm256_unpacklo_epi32(x[0], x[1]);
    const __m256i blue01 = _mm256_unpackhi_epi32(x[0], x[1]);
    const __m256i redGreen23 = _mm256_unpacklo_epi32(x[2], x[3]);
    const __m256i blue23 = _mm256_unpackhi_epi32(x[2], x[3]);
    return {{_mm256_unpacklo_epi64(redGreen01, redGreen23), _mm256_unpackhi_epi64(redGreen01, redGreen23),
             _mm256_unpacklo_epi64(blue01, blue23)}};
}

// Words c and c + 1 of every grey bit of every plane from 32 pixels. The background's
// cells, when Keep, stay dark.
template <int Planes, int Blocks, bool Keep>
PAVIX_AVX2 inline void GreyChunk(const QRgb *pixels, const std::uint8_t *levels, __m256i background, int c,
                                 std::uint16_t *words, std::size_t streamStride)
{
    __m256i loaded[4];
    for (std::ptrdiff_t q = 0; q < 4; ++q)
        loaded[q] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pixels + 8 * q));
    const TGreyChannels channels = ChannelsOf(loaded);
    // the groups of four of a channel, in the order of a word's cells
    const __m256i cellOrder = _mm256_setr_epi32(4, 0, 5, 1, 6, 2, 7, 3);
    __m256i hidden = _mm256_setzero_si256();
    if constexpr (Keep) {
        // every byte of a background pixel's compare is set, so its "red" goes where its
        // red does
        __m256i same[4];
        for (int q = 0; q < 4; ++q)
            same[q] = _mm256_cmpeq_epi32(loaded[q], background);
        hidden = _mm256_permutevar8x32_epi32(ChannelsOf(same).Values[0], cellOrder);
    }
    for (int p = 0; p < Planes; ++p) {
        __m256i cells = _mm256_permutevar8x32_epi32(LookUp(channels.Values[p], levels), cellOrder);
        if constexpr (Keep)
            cells = _mm256_andnot_si256(hidden, cells);
        // after a shift the top bit of every cell is one grey bit, and one movemask takes
        // all 32
        for (int b = 0; b < Blocks; ++b)
            StoreTwo(words + static_cast<std::size_t>(b * Planes + p) * streamStride + c,
                     static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(cells, 7 - b))));
    }
}

template <int Planes, int Blocks, bool Keep>
PAVIX_AVX2 void GreyRowOf(const QRgb *row, int width, const std::uint8_t *levels, QRgb background, int rowWords,
                          std::uint16_t *words, std::size_t streamStride)
{
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(background));
    int c = 0;
    for (; 16 * c + 32 <= width; c += 2)
        GreyChunk<Planes, Blocks, Keep>(row + 16 * std::ptrdiff_t{c}, levels, fill, c, words, streamStride);
    if (c < rowWords) {
        // the padding past the row's end stays dark, like the background: either it is
        // told apart, or its levels are all 0
        QRgb tail[32];
        const int n = width - 16 * c;
        std::copy(row + 16 * std::ptrdiff_t{c}, row + width, tail);
        std::fill(tail + n, tail + 32, background);
        GreyChunk<Planes, Blocks, Keep>(tail, levels, fill, c, words, streamStride);
    }
}

#endif

} // namespace

bool Available()
{
#if PAVIX_AVX2_ROWS
    static const bool present = __builtin_cpu_supports("avx2");
    return present && BitPlaneRows::WidestAllowed() >= BitPlaneRows::TRowWidth::Avx2;
#else
    return false;
#endif
}

#if PAVIX_AVX2_ROWS
void PackPaletteRow(const QRgb *row, int width, int planes, bool natural, QRgb background, int rowWords,
                    std::uint16_t *words, std::size_t streamStride)
{
    DispatchPaletteRow(planes, natural, [&](auto count, auto order) {
        PaletteRowOf<decltype(count)::value, decltype(order)::value>(row, width, background, rowWords, words,
                                                                     streamStride);
    });
}

void PackGreyRow(const QRgb *row, int width, int planes, int blocks, const std::uint8_t *levels, bool keep,
                 QRgb background, int rowWords, std::uint16_t *words, std::size_t streamStride)
{
    DispatchGreyRow(planes, blocks, keep, [&](auto count, auto bits, auto kept) {
        GreyRowOf<decltype(count)::value, decltype(bits)::value, decltype(kept)::value>(row, width, levels, background,
                                                                                        rowWords, words, streamStride);
    });
}
#else
void PackPaletteRow(const QRgb *, int, int, bool, QRgb, int, std::uint16_t *, std::size_t)
{
}
void PackGreyRow(const QRgb *, int, int, int, const std::uint8_t *, bool, QRgb, int, std::uint16_t *, std::size_t) {}
#endif

} // namespace BitPlaneAvx2Rows
