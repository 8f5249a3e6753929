#include "BenchPlainWords.h"

#include <algorithm>

namespace {

// The planes a pixel lights, bit 0 red, bit 1 green, bit 2 blue.
inline unsigned LitPlanes(QRgb pixel, QRgb background, int planes)
{
    if (pixel == background)
        return 0;
    if (planes == 1)
        return 1;
    const unsigned r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const bool pure = qAlpha(pixel) == 255 && (r == 0 || r == 255) && (g == 0 || g == 255) && (b == 0 || b == 255);
    if (!pure || (planes == 2 && b))
        return 0;
    return (r & 1) | ((g & 1) << 1) | ((b & 1) << 2);
}

// One plane, a row at a time: a pixel lights when it is not the background. Bit 15 - i
// holds pixel i of sixteen, the word then byte-swapped (pixel 0 in bit 7, pixel 8 in bit
// 15); the loop of fixed length is left to the compiler to vectorise, in clones for the
// widest vectors.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
void OnePlaneRow(const QRgb *row, int width, QRgb background, std::uint16_t *words)
{
    const int whole = width / 16;
    for (int c = 0; c < whole; ++c) {
        unsigned bits = 0;
        for (int i = 0; i < 16; ++i)
            bits |= unsigned(row[16 * c + i] != background) << (15 - i);
        words[c] = static_cast<std::uint16_t>((bits >> 8) | (bits << 8));
    }
    if (whole * 16 == width)
        return;
    unsigned bits = 0;
    for (int i = 0; i < width - 16 * whole; ++i)
        bits |= unsigned(row[16 * whole + i] != background) << (15 - i);
    words[whole] = static_cast<std::uint16_t>((bits >> 8) | (bits << 8));
}

} // namespace

void AppendPlainPaletteWords(const QImage &image, QRgb background, int planes, std::vector<std::uint16_t> &out)
{
    const int width = image.width();
    const int height = image.height();
    const int rowWords = (width + 15) / 16;
    const std::size_t planeWords = static_cast<std::size_t>(rowWords) * height;
    const std::size_t start = out.size();
    out.resize(start + planeWords * planes, 0);
    std::uint16_t *words = out.data() + start;
    if (planes == 1) {
        for (int y = 0; y < height; ++y)
            OnePlaneRow(reinterpret_cast<const QRgb *>(image.constScanLine(y)), width, background,
                        words + static_cast<std::size_t>(y) * rowWords);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int c = 0; c < rowWords; ++c) {
            unsigned bits[3] = {0, 0, 0};
            const int end = std::min(16, width - 16 * c);
            for (int i = 0; i < end; ++i) {
                const unsigned lit = LitPlanes(row[16 * c + i], background, planes);
                const unsigned bit = i < 8 ? 0x80u >> i : 0x8000u >> (i - 8);
                for (int p = 0; p < planes; ++p)
                    bits[p] |= ((lit >> p) & 1) ? bit : 0;
            }
            for (int p = 0; p < planes; ++p)
                words[p * planeWords + static_cast<std::size_t>(y) * rowWords + c] = static_cast<std::uint16_t>(bits[p]);
        }
    }
}

std::vector<std::uint16_t> PlainPaletteWords(const QImage &image, QRgb background, int planes)
{
    std::vector<std::uint16_t> words;
    AppendPlainPaletteWords(image, background, planes, words);
    return words;
}
