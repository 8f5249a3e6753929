#pragma once

// What every plain file pass needs: pictures at the card's resolution and little-endian
// numbers written one after another into a file's bytes.
#include <QByteArray>
#include <QImage>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// A picture of Width x Height in one colour, at 96 DPI, so that a point size gives the
// card's pixels.
inline QImage PlainPicture(int width, int height, QRgb fill = 0xFF000000u)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

class TPlainBytes
{
public:
    // Writes from the start of Bytes, which is as large as the file.
    explicit TPlainBytes(QByteArray &bytes) : m_at(reinterpret_cast<std::uint8_t *>(bytes.data())) {}

    void U8(unsigned v) { *m_at++ = static_cast<std::uint8_t>(v); }
    void U16(unsigned v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint64_t v)
    {
        U16(static_cast<unsigned>(v & 0xFFFF));
        U16(static_cast<unsigned>((v >> 16) & 0xFFFF));
    }
    // The words are little-endian in the file as in memory here: one copy. Stored a byte at a
    // time through the byte pointer, every store could alias that pointer, which the compiler
    // then reloads for each byte.
    void Words(const std::vector<std::uint16_t> &words)
    {
        static_assert(std::endian::native == std::endian::little);
        const std::size_t bytes = 2 * words.size();
        std::memcpy(m_at, words.data(), bytes);
        m_at += bytes;
    }

    // The records of the animated files (backgrounds and text effects): an element with
    // its path's place and length, start and first image; an image with its words' place
    // and size; one step of a path.
    void Element(std::uint64_t pathAt, unsigned steps, int x, int y, unsigned image)
    {
        U32(pathAt);
        U16(steps);
        U16(static_cast<unsigned>(x));
        U16(static_cast<unsigned>(y));
        U16(image);
    }
    void Image(std::uint64_t wordsAt, int width, int height)
    {
        U32(wordsAt);
        U16(static_cast<unsigned>(width));
        U16(static_cast<unsigned>(height));
    }
    void Step(unsigned value, unsigned dx, unsigned dy, unsigned show, unsigned tail)
    {
        U16(value);
        U8(dx);
        U8(dy);
        U8(show);
        U8(0);
        U16(tail);
    }

private:
    std::uint8_t *m_at;
};
