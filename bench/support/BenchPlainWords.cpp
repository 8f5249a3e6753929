#include "BenchPlainWords.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace {

// The planes a pixel lights, bit 0 red, bit 1 green, bit 2 blue, without a branch: rendered
// pictures mix colours at random.
template <int Planes>
inline unsigned LitPlanes(QRgb pixel, QRgb background)
{
    if constexpr (Planes == 1)
        return pixel != background;
    // opaque, and every component 0 or 255: each byte's bits all equal
    const bool pure = pixel >= 0xFF000000u && (((pixel >> 1) ^ pixel) & 0x7F7F7Fu) == 0;
    const unsigned colours = ((pixel >> 16) & 1) | ((pixel >> 7) & 2) | ((pixel << 2) & 4);
    const bool shown = pixel != background && pure && (Planes == 3 || !(colours & 4));
    return shown ? colours : 0;
}

// One word of every plane from Count pixels (pixel i in bit i ^ 7: pixel 0 in bit 7, pixel
// 8 in bit 15); the loop of sixteen is left to the compiler to vectorise.
template <int Planes>
__attribute__((always_inline)) inline void Word(const QRgb *pixels, int count, QRgb background, unsigned *bits)
{
    for (int i = 0; i < count; ++i) {
        const unsigned lit = LitPlanes<Planes>(pixels[i], background);
        for (int p = 0; p < Planes; ++p)
            bits[p] |= ((lit >> p) & 1) << (i ^ 7);
    }
}

template <int Planes>
__attribute__((always_inline)) inline void Row(const QRgb *row, int width, QRgb background, std::uint16_t *words,
                                               std::size_t planeWords)
{
    for (int c = 0; 16 * c < width; ++c) {
        unsigned bits[Planes] = {};
        if (16 * c + 16 <= width)
            Word<Planes>(row + 16 * std::ptrdiff_t{c}, 16, background, bits);
        else
            Word<Planes>(row + 16 * std::ptrdiff_t{c}, width - 16 * c, background, bits);
        for (int p = 0; p < Planes; ++p)
            words[p * planeWords + c] = static_cast<std::uint16_t>(bits[p]);
    }
}

// The row as the compiler vectorises it, in the widest vectors short of the wide rows: the
// packer it is weighed against has rows of its own for AVX2 and for the baseline.
template <int Planes>
void RowOf(const QRgb *row, int width, QRgb background, std::uint16_t *words, std::size_t planeWords)
{
    Row<Planes>(row, width, background, words, planeWords);
}

template <int Planes>
__attribute__((target("avx2"))) void RowOfAvx2(const QRgb *row, int width, QRgb background, std::uint16_t *words,
                                               std::size_t planeWords)
{
    Row<Planes>(row, width, background, words, planeWords);
}

// GCC 12's AVX-512 headers make their "undefined" vectors by self-assignment, which its
// own flow analysis then reports as maybe uninitialised.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Each byte's bits reversed: 64 pixels' bits in pixel order become four words of cells.
inline std::uint64_t ReverseBitsInBytes(std::uint64_t x)
{
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    return ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
}

// Sixty-four pixels at a time, sixteen to a vector: one compare per plane gives sixteen
// bits at once, and four words of every plane are stored together.
template <int Planes>
__attribute__((target("avx512f,avx512bw"))) void WideRow(const QRgb *row, int width, QRgb background,
                                                         std::uint16_t *words, std::size_t planeWords)
{
    const __m512i fill = _mm512_set1_epi32(static_cast<int>(background));
    const __m512i colour[3] = {_mm512_set1_epi32(0x10000), _mm512_set1_epi32(0x100), _mm512_set1_epi32(1)};
    const int rowWords = (width + 15) / 16;
    for (int c = 0; c < rowWords; c += 4) {
        std::uint64_t bits[Planes] = {};
        for (int q = 0; q < 4; ++q) {
            const int left = width - 16 * (c + q);
            const __m512i pixels =
                left >= 16 ? _mm512_loadu_si512(row + 16 * std::ptrdiff_t{c + q})
                           : _mm512_mask_loadu_epi32(fill, static_cast<__mmask16>(left <= 0 ? 0 : (1u << left) - 1),
                                                     row + 16 * std::ptrdiff_t{c + q});
            __mmask16 shown = _mm512_cmpneq_epi32_mask(pixels, fill);
            if constexpr (Planes > 1) {
                // opaque, and every component 0 or 255 (each byte's bits all equal): one test
                // of the bits that break either
                const __m512i mixed = _mm512_ternarylogic_epi32(_mm512_srli_epi32(pixels, 1), pixels,
                                                                _mm512_set1_epi32(0x7F7F7F), 0x28);
                const __m512i broken = _mm512_or_si512(
                    mixed, _mm512_andnot_si512(pixels, _mm512_set1_epi32(static_cast<int>(0xFF000000u))));
                const __m512i refused = Planes == 2 ? _mm512_or_si512(broken, _mm512_and_si512(pixels, colour[2])) : broken;
                shown = _mm512_mask_testn_epi32_mask(shown, refused, refused);
            }
            for (int p = 0; p < Planes; ++p) {
                const __mmask16 lit = Planes == 1 ? shown : shown & _mm512_test_epi32_mask(pixels, colour[p]);
                bits[p] |= static_cast<std::uint64_t>(lit) << (16 * q);
            }
        }
        const int count = std::min(4, rowWords - c);
        for (int p = 0; p < Planes; ++p) {
            const std::uint64_t cells = ReverseBitsInBytes(bits[p]);
            std::memcpy(words + p * planeWords + c, &cells, 2 * static_cast<std::size_t>(count));
        }
    }
}

#pragma GCC diagnostic pop

using TRow = void (*)(const QRgb *, int, QRgb, std::uint16_t *, std::size_t);

TRow RowFor(int planes)
{
    static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (wide)
        return planes == 1   ? WideRow<1>
               : planes == 2 ? WideRow<2>
                             : WideRow<3>;
    if (avx2)
        return planes == 1   ? RowOfAvx2<1>
               : planes == 2 ? RowOfAvx2<2>
                             : RowOfAvx2<3>;
    return planes == 1   ? RowOf<1>
           : planes == 2 ? RowOf<2>
                         : RowOf<3>;
}

} // namespace

void AppendPlainPaletteWords(const QImage &image, QRgb background, int planes, std::vector<std::uint16_t> &out)
{
    const int width = image.width();
    const int height = image.height();
    const int rowWords = (width + 15) / 16;
    const std::size_t planeWords = static_cast<std::size_t>(rowWords) * height;
    const std::size_t start = out.size();
    out.resize(start + planeWords * planes);
    std::uint16_t *words = out.data() + start;
    const TRow row = RowFor(planes);
    for (int y = 0; y < height; ++y)
        row(reinterpret_cast<const QRgb *>(image.constScanLine(y)), width, background,
            words + static_cast<std::size_t>(y) * rowWords, planeWords);
}

std::vector<std::uint16_t> PlainPaletteWords(const QImage &image, QRgb background, int planes)
{
    std::vector<std::uint16_t> words;
    AppendPlainPaletteWords(image, background, planes, words);
    return words;
}
