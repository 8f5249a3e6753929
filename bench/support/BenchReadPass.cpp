#include "BenchReadPass.h"


namespace {

using Lanes = std::uint32_t __attribute__((vector_size(32)));
// The same lanes read from any address.
using LanesAt = std::uint32_t __attribute__((vector_size(32), aligned(4), may_alias));

// One row: four independent accumulators of eight lanes, so the adds never wait on each
// other and the loads alone set the pace; the widest vectors the processor has.
__attribute__((target_clones("avx2", "default"))) std::uint32_t SumRow(const std::uint32_t *row, int width)
{
    Lanes a{}, b{}, c{}, d{};
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const auto *v = reinterpret_cast<const LanesAt *>(row + x);
        a += v[0];
        b += v[1];
        c += v[2];
        d += v[3];
    }
    const Lanes all = (a + b) + (c + d);
    std::uint32_t sum = 0;
    for (int lane = 0; lane < 8; ++lane)
        sum += all[lane];
    for (; x < width; ++x)
        sum += row[x];
    return sum;
}

} // namespace

std::uint32_t ReadPixels(const QImage &image)
{
    std::uint32_t sum = 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y)
        sum += SumRow(reinterpret_cast<const std::uint32_t *>(image.constScanLine(y)), width);
    return sum;
}

// Sixteen bytes to a word: the top bit of each byte (its value >= 128), the first byte in
// the word's top bit. Bytes reversed, then one movemask.
__attribute__((target_clones("avx2", "default"))) void ThresholdWords(const std::uint8_t *values, std::size_t count,
                                                                      std::uint16_t *words)
{
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using BytesAt = std::uint8_t __attribute__((vector_size(16), aligned(1), may_alias));
    const Bytes reverse = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (std::size_t w = 0; w < count / 16; ++w) {
        const Bytes v = *reinterpret_cast<const BytesAt *>(values + 16 * w);
        const Bytes r = __builtin_shuffle(v, reverse);
        using Signed = char __attribute__((vector_size(16)));
        words[w] = static_cast<std::uint16_t>(__builtin_ia32_pmovmskb128(reinterpret_cast<Signed>(r)));
    }
}
