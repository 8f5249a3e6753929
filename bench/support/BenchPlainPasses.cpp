#include "BenchPlainPasses.h"

#include <immintrin.h>

#define BENCH_WIDEST __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))

namespace {

// A 64-bit word at any address, so the swap below is one vector shuffle per register.
using WordAt = std::uint64_t __attribute__((aligned(1), may_alias));

BENCH_WIDEST void SwapWords(const std::uint64_t *__restrict words, std::size_t count, WordAt *__restrict out)
{
    for (std::size_t w = 0; w < count; ++w)
        out[w] = __builtin_bswap64(words[w]);
}

} // namespace

void WordsHighByteFirst(const std::uint64_t *words, std::size_t count, std::uint8_t *bytes)
{
    SwapWords(words, count, reinterpret_cast<WordAt *>(bytes));
}

namespace {

BENCH_WIDEST void MapRow(const QRgb *row, int width, const std::uint8_t *table, std::uint8_t *levels)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = row[x];
        const std::ptrdiff_t at = 3 * std::ptrdiff_t{x};
        levels[at] = table[(pixel >> 16) & 0xFF];
        levels[at + 1] = table[(pixel >> 8) & 0xFF];
        levels[at + 2] = table[pixel & 0xFF];
    }
}

// GCC 12's AVX-512 headers make their "undefined" vectors by self-assignment, which its
// own flow analysis then reports as maybe uninitialised inside every intrinsic using one.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The same with 64-lane byte permutes (AVX-512 VBMI): 16 pixels at a time, their red, green
// and blue bytes put in the order of the levels by one permute, looked up in the table's
// two halves by two more (the top bit of each byte choosing), 48 bytes stored.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void MapRowByPermutes(const QRgb *row, int width,
                                                                             const std::uint8_t *table,
                                                                             std::uint8_t *levels)
{
    alignas(64) std::uint8_t order[64] = {};
    for (std::ptrdiff_t k = 0; k < 16; ++k) { // bytes of a pixel: blue, green, red, alpha
        order[3 * k] = std::uint8_t(4 * k + 2);
        order[3 * k + 1] = std::uint8_t(4 * k + 1);
        order[3 * k + 2] = std::uint8_t(4 * k);
    }
    const __m512i channels = _mm512_load_si512(order);
    __m512i quarters[4];
    for (std::ptrdiff_t q = 0; q < 4; ++q)
        quarters[q] = _mm512_loadu_si512(table + 64 * q);
    const __mmask64 stored = (__mmask64(1) << 48) - 1;
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m512i values = _mm512_permutexvar_epi8(channels, _mm512_loadu_si512(row + x));
        const __m512i low = _mm512_permutex2var_epi8(quarters[0], values, quarters[1]);
        const __m512i high = _mm512_permutex2var_epi8(quarters[2], values, quarters[3]);
        _mm512_mask_storeu_epi8(levels + 3 * std::ptrdiff_t{x}, stored, _mm512_mask_blend_epi8(_mm512_movepi8_mask(values), low, high));
    }
    for (; x < width; ++x) {
        const QRgb pixel = row[x];
        const std::ptrdiff_t at = 3 * std::ptrdiff_t{x};
        levels[at] = table[(pixel >> 16) & 0xFF];
        levels[at + 1] = table[(pixel >> 8) & 0xFF];
        levels[at + 2] = table[pixel & 0xFF];
    }
}

#pragma GCC diagnostic pop

} // namespace

bool MapChannelsByPermutes()
{
    static const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                                && __builtin_cpu_supports("avx512vbmi");
    return present;
}

void MapChannels(const QImage &image, const std::uint8_t *table, std::uint8_t *levels)
{
    const int width = image.width();
    const auto row = MapChannelsByPermutes() ? MapRowByPermutes : MapRow;
    for (int y = 0; y < image.height(); ++y)
        row(reinterpret_cast<const QRgb *>(image.constScanLine(y)), width, table,
            levels + std::size_t(y) * std::size_t(width) * 3);
}

namespace {

// Clones stay inside this file: clang before 18 names the dispatcher of an externally
// visible clone with a ".ifunc" suffix, which callers elsewhere cannot link against.
BENCH_WIDEST void CountWords(std::size_t count, std::uint8_t *bytes)
{
    for (std::size_t w = 0; w < count; ++w) {
        bytes[2 * w] = std::uint8_t(w);
        bytes[2 * w + 1] = std::uint8_t(w >> 8);
    }
}

} // namespace

void CountingWordsLittleEndian(std::size_t count, std::uint8_t *bytes)
{
    CountWords(count, bytes);
}

namespace {

// Byte by byte from i, escaped telling whether the byte at i follows a backslash that
// escapes it; counts into words.
void CountFrom(const char *text, std::size_t from, std::size_t to, std::size_t size, bool &escaped, int &words)
{
    for (std::size_t i = from; i < to && i + 1 < size; ++i) {
        if (escaped) {
            escaped = false;
            continue;
        }
        if (text[i] == '\\') {
            escaped = true;
            words += text[i + 1] >= 'a' && text[i + 1] <= 'z';
        }
    }
}

// One block's backslashes and the blocks' bytes after them that are letters, as bit masks:
// with no two backslashes side by side, every backslash starts a control sequence and its
// count is the masks' common bits; else the block is walked byte by byte.
void CountBlock(const char *text, std::size_t i, std::size_t block, std::size_t size, std::uint64_t slash,
                std::uint64_t letter, bool &escaped, int &words)
{
    if (escaped)
        slash &= ~std::uint64_t(1);
    if ((slash & (slash >> 1)) != 0) {
        CountFrom(text, i, i + block, size, escaped, words);
        return;
    }
    words += __builtin_popcountll(slash & letter);
    escaped = (slash >> (block - 1)) & 1;
}

__attribute__((target("avx512f,avx512bw"))) std::size_t Count512(const char *text, std::size_t size,
                                                                 bool &escaped, int &words)
{
    const __m512i backslash = _mm512_set1_epi8('\\'), a = _mm512_set1_epi8('a'), z = _mm512_set1_epi8(25);
    std::size_t i = 0;
    for (; i + 65 <= size; i += 64) {
        const __m512i v = _mm512_loadu_si512(text + i);
        const __m512i next = _mm512_loadu_si512(text + i + 1);
        CountBlock(text, i, 64, size, _mm512_cmpeq_epi8_mask(v, backslash),
                   _mm512_cmple_epu8_mask(_mm512_sub_epi8(next, a), z), escaped, words);
    }
    return i;
}

__attribute__((target("avx2"))) std::size_t Count256(const char *text, std::size_t size, bool &escaped,
                                                     int &words)
{
    const __m256i backslash = _mm256_set1_epi8('\\'), a = _mm256_set1_epi8('a'), z = _mm256_set1_epi8(25);
    std::size_t i = 0;
    for (; i + 33 <= size; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i));
        const __m256i next = _mm256_sub_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i + 1)), a);
        const auto slash = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, backslash)));
        const auto letter =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(next, z), next)));
        CountBlock(text, i, 32, size, slash, letter, escaped, words);
    }
    return i;
}

} // namespace

int CountControlWords(const char *text, std::size_t size)
{
    static const bool wide512 = __builtin_cpu_supports("avx512bw");
    static const bool wide256 = __builtin_cpu_supports("avx2");
    bool escaped = false;
    int words = 0;
    const std::size_t done = wide512   ? Count512(text, size, escaped, words)
                             : wide256 ? Count256(text, size, escaped, words)
                                       : 0;
    CountFrom(text, done, size, size, escaped, words);
    return words;
}

namespace {

BENCH_WIDEST void GatherRow(const QRgb *__restrict from, const int *__restrict columns, int width, QRgb *__restrict to)
{
    for (int x = 0; x < width; ++x)
        to[x] = from[columns[x]];
}

BENCH_WIDEST void GatherMappedRow(const QRgb *__restrict from, const int *__restrict columns, int width,
                                  const std::uint8_t *__restrict codes, const QRgb *__restrict answers,
                                  QRgb *__restrict to)
{
    for (int x = 0; x < width; ++x)
        to[x] = answers[codes[from[columns[x]] & 0xFFFFFFu]];
}

} // namespace

QImage GatherMappedPixels(const QImage &source, const std::vector<int> &columns, const std::vector<int> &rows,
                          const std::uint8_t *codes, const QRgb *answers)
{
    QImage out(int(columns.size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        GatherMappedRow(reinterpret_cast<const QRgb *>(source.constScanLine(rows[std::size_t(y)])), columns.data(),
                        out.width(), codes, answers, reinterpret_cast<QRgb *>(out.scanLine(y)));
    return out;
}

QImage GatherPixels(const QImage &source, const std::vector<int> &columns, const std::vector<int> &rows)
{
    QImage out(int(columns.size()), int(rows.size()), source.format());
    for (int y = 0; y < out.height(); ++y)
        GatherRow(reinterpret_cast<const QRgb *>(source.constScanLine(rows[std::size_t(y)])), columns.data(),
                  out.width(), reinterpret_cast<QRgb *>(out.scanLine(y)));
    return out;
}
