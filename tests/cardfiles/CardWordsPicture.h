#pragma once

#include "CardBytes.h"
#include "uCardLevels.h"
#include "bitplanes/uWordList.h"

#include <QImage>

#include <algorithm>
#include <vector>

// Card words back into a picture, as a card without grey levels reads them: one bit plane
// per colour (red, green, blue), rows padded to 16 pixels, the first pixel in the top bit
// of each row's first byte, words little-endian.
inline QImage CardWordsPicture(const TWordList &words, int width, int height, int planes)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0xFF000000u);
    const int stride = (width + 15) / 16 * 16;
    const qsizetype plane = qsizetype(stride) * height;
    auto bit = [&](qsizetype index) {
        const std::size_t word = static_cast<std::size_t>(index / 16);
        if (word >= words.size())
            return false;
        const int inWord = static_cast<int>(index % 16);
        const int byte = inWord < 8 ? (words[word] & 0xFF) : (words[word] >> 8);
        return ((byte >> (7 - inWord % 8)) & 1) != 0;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QRgb colour = 0xFF000000u;
            const qsizetype cell = qsizetype(y) * stride + x;
            if (bit(cell))
                colour |= 0x00FF0000u;
            if (planes > 1 && bit(plane + cell))
                colour |= 0x0000FF00u;
            if (planes > 2 && bit(2 * plane + cell))
                colour |= 0x000000FFu;
            picture.setPixel(x, y, colour);
        }
    return picture;
}

// The word list a file holds at Offset, Count words long.
inline TWordList FileWords(const QByteArray &file, qsizetype offset, qsizetype count)
{
    TWordList words;
    for (qsizetype i = 0; i < count; ++i)
        words.push_back(U16(file, offset + 2 * i));
    return words;
}

// How a card's words hold their pixels: the colour planes, the grey levels of each
// component (0 none, 32 or 256) with the screen's gamma, and whether the card is a "Z7"
// (words high byte first; with grey levels each cell's level in eight bits of its own,
// highest bit first).
struct TCardWordsFormat
{
    int Planes = 1;
    int GreyLevels = 0;
    float Gamma = 3.0f;
    bool Z7 = false;
};

// Card words back into the picture the card shows, with or without grey levels: each
// stored level becomes the component value the canvas shows for it.
inline QImage CardLevelsPicture(const TWordList &words, int width, int height, const TCardWordsFormat &format)
{
    const int greyBits = format.GreyLevels == 256  ? 8
                         : format.GreyLevels == 32 ? 5
                                                   : 0;
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0xFF000000u);
    const int stride = (width + 15) / 16 * 16;
    const qsizetype plane = qsizetype(stride) * height;
    const qsizetype cells = plane * format.Planes;
    auto byteAt = [&](qsizetype index) -> int {
        const std::size_t word = static_cast<std::size_t>(index / 2);
        if (word >= words.size())
            return 0;
        const bool low = (index % 2 == 0) != format.Z7;
        return low ? (words[word] & 0xFF) : (words[word] >> 8);
    };
    auto bit = [&](qsizetype index) { return ((byteAt(index / 8) >> (7 - index % 8)) & 1) != 0; };
    std::vector<int> shown(std::size_t(std::max(format.GreyLevels, 2)));
    for (std::size_t level = 0; level < shown.size(); ++level)
        shown[level] = greyBits ? TCardLevels::ShownComponent(int(level), format.GreyLevels, format.Gamma)
                                : (level ? 255 : 0);
    auto component = [&](qsizetype cell) {
        if (!greyBits)
            return shown[bit(cell) ? 1 : 0];
        int level = 0;
        for (int i = 0; i < greyBits; ++i) {
            if (format.Z7 ? bit(cell * 8 + i) : bit(cell + i * cells))
                level |= format.Z7 ? 1 << (greyBits - 1 - i) : 1 << i;
        }
        return shown[std::size_t(level)];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const qsizetype cell = qsizetype(y) * stride + x;
            const int red = component(cell);
            const int green = format.Planes > 1 ? component(plane + cell) : 0;
            const int blue = format.Planes > 2 ? component(2 * plane + cell) : 0;
            picture.setPixel(x, y, qRgb(red, green, blue));
        }
    return picture;
}
