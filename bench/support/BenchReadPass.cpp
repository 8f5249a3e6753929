#include "BenchReadPass.h"

#include <immintrin.h>

#include <cstring>
#include <limits>

#include <unistd.h>

namespace {

// One row: eight independent accumulators of one register each, so the adds never wait on
// each other and the loads alone set the pace (two loads a cycle meet a one-cycle add
// only with that many in flight). One copy per register width, each built for
// the instructions that have it.
#define BENCH_SUM_ROW(NAME, BYTES, TARGET)                                                          \
    using NAME##Lanes = std::uint32_t __attribute__((vector_size(BYTES)));                          \
    using NAME##LanesAt = std::uint32_t __attribute__((vector_size(BYTES), aligned(4), may_alias)); \
    __attribute__((target(TARGET))) std::uint32_t NAME(const std::uint32_t *row, int width)         \
    {                                                                                               \
        constexpr int lanes = (BYTES) / 4;                                                          \
        NAME##Lanes a{}, b{}, c{}, d{}, e{}, f{}, g{}, h{};                                         \
        int x = 0;                                                                                  \
        for (; x + 8 * lanes <= width; x += 8 * lanes) {                                            \
            const auto *v = reinterpret_cast<const NAME##LanesAt *>(row + x);                       \
            a += v[0];                                                                              \
            b += v[1];                                                                              \
            c += v[2];                                                                              \
            d += v[3];                                                                              \
            e += v[4];                                                                              \
            f += v[5];                                                                              \
            g += v[6];                                                                              \
            h += v[7];                                                                              \
        }                                                                                           \
        for (; x + lanes <= width; x += lanes)                                                      \
            a += *reinterpret_cast<const NAME##LanesAt *>(row + x);                                 \
        const NAME##Lanes all = ((a + b) + (c + d)) + ((e + f) + (g + h));                          \
        std::uint32_t sum = 0;                                                                      \
        for (int lane = 0; lane < lanes; ++lane)                                                    \
            sum += all[lane];                                                                       \
        for (; x < width; ++x)                                                                      \
            sum += row[x];                                                                          \
        return sum;                                                                                 \
    }

BENCH_SUM_ROW(SumRow512, 64, "avx512f")
BENCH_SUM_ROW(SumRow256, 32, "avx2")
BENCH_SUM_ROW(SumRow128, 16, "sse2")

using SumRowFunction = std::uint32_t (*)(const std::uint32_t *, int);

SumRowFunction SumRowUpTo(TReadWidth widest)
{
    if (widest == TReadWidth::Widest && __builtin_cpu_supports("avx512f"))
        return SumRow512;
    return widest != TReadWidth::Sse2 && __builtin_cpu_supports("avx2") ? SumRow256 : SumRow128;
}

// The word of sixteen bytes: the top bit of each (its value >= 128), the first byte in the
// word's top bit. Bytes reversed, then one movemask.
std::uint16_t ThresholdWord(const std::uint8_t *values)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(values));
    const __m128i reversed = _mm_shuffle_epi32(
        _mm_shufflelo_epi16(_mm_shufflehi_epi16(_mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)),
                                                _MM_SHUFFLE(0, 1, 2, 3)),
                            _MM_SHUFFLE(0, 1, 2, 3)),
        _MM_SHUFFLE(1, 0, 3, 2));
    return static_cast<std::uint16_t>(_mm_movemask_epi8(reversed));
}

// The byte order that reverses every 128-bit lane.
alignas(64) constexpr std::uint8_t kReverseLanes[64] = {
    15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
    15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// Four words per 64 bytes: each 128-bit lane reversed in place, one mask of 64 bits.
__attribute__((target("avx512f,avx512bw"))) std::size_t ThresholdWords512(const std::uint8_t *values,
                                                                          std::size_t words, std::uint16_t *out)
{
    const __m512i reverse = _mm512_loadu_si512(kReverseLanes);
    std::size_t w = 0;
    for (; w + 4 <= words; w += 4) {
        const __m512i v = _mm512_loadu_si512(values + 16 * w);
        const std::uint64_t mask = _mm512_movepi8_mask(_mm512_shuffle_epi8(v, reverse));
        std::memcpy(out + w, &mask, 8);
    }
    return w;
}

// Two words per 32 bytes, the same way.
__attribute__((target("avx2"))) std::size_t ThresholdWords256(const std::uint8_t *values, std::size_t words,
                                                              std::uint16_t *out)
{
    const __m256i reverse = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(kReverseLanes));
    std::size_t w = 0;
    for (; w + 2 <= words; w += 2) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(values + 16 * w));
        const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_shuffle_epi8(v, reverse)));
        std::memcpy(out + w, &mask, 4);
    }
    return w;
}

} // namespace

std::uint32_t ReadPixels(const QImage &image)
{
    return ReadPixels(image, TReadWidth::Widest);
}

namespace {

// The bytes from which a read streams from memory rather than from the core's own cache.
qint64 StreamedBytes()
{
    const long l2 = sysconf(_SC_LEVEL2_CACHE_SIZE);
    return l2 > 0 ? l2 : qint64(1) << 20;
}

} // namespace

std::uint32_t ReadPixels(const QImage &image, TReadWidth widest)
{
    static const SumRowFunction rows[] = {SumRowUpTo(TReadWidth::Sse2), SumRowUpTo(TReadWidth::Avx2),
                                          SumRowUpTo(TReadWidth::Widest)};
    static const qint64 streamed = StreamedBytes();
    // A picture larger than the core's cache streams from memory faster in AVX2 loads than in
    // AVX-512 ones on some processors (16 MB in 200 us against 270 us on the AMD EPYC the
    // figures come from); within the cache AVX-512 loads are the faster (512 KB in 3 us
    // against 4 us).
    if (widest == TReadWidth::Widest && image.sizeInBytes() >= streamed)
        widest = TReadWidth::Avx2;
    const SumRowFunction sumRow = rows[static_cast<int>(widest)];
    std::uint32_t sum = 0;
    const int width = image.width();
    // Rows without padding between them are one run: no start and end of a row to pay.
    const qint64 pixels = qint64(width) * image.height();
    if (image.bytesPerLine() == qsizetype(width) * 4 && pixels <= std::numeric_limits<int>::max())
        return sumRow(reinterpret_cast<const std::uint32_t *>(image.constBits()), int(pixels));
    for (int y = 0; y < image.height(); ++y)
        sum += sumRow(reinterpret_cast<const std::uint32_t *>(image.constScanLine(y)), width);
    return sum;
}

void ThresholdWords(const std::uint8_t *values, std::size_t count, std::uint16_t *words)
{
    static const bool wide512 = __builtin_cpu_supports("avx512bw");
    static const bool wide256 = __builtin_cpu_supports("avx2");
    const std::size_t total = count / 16;
    std::size_t w = wide512   ? ThresholdWords512(values, total, words)
                    : wide256 ? ThresholdWords256(values, total, words)
                              : 0;
    for (; w < total; ++w)
        words[w] = ThresholdWord(values + 16 * w);
}
