#pragma once

#include "CardBytes.h"
#include "uWordList.h"

#include <QImage>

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
