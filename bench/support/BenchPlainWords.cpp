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
