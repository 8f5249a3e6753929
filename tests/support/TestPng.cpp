/*
 * Makes PNG files in memory. TestPng lets Qt encode a picture of one colour, while TestLargePng
 * assembles the chunks itself and compresses one prepared row again and again through zlib. That
 * way the memory needed grows with a row and the packed data, not with the whole picture.
 */
#include "TestPng.h"

#include <QBuffer>
#include <QImage>

#include <zlib.h>

QByteArray TestPng(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

void AppendBigEndian(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    // The length counts the data alone, while the checksum also covers the four type letters.
    AppendBigEndian(png, static_cast<quint32>(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png += typed;
    AppendBigEndian(png, static_cast<quint32>(::crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                                      static_cast<uInt>(typed.size()))));
}

// One row: the filter byte, then the pixels (RGB of 8 bits, or RGBA of 16 bits a channel
// with every value doubled from 8 bits).
QByteArray PngRow(int width, int bitsPerChannel, QRgb left, QRgb right)
{
    QByteArray row(1, '\0');
    for (int x = 0; x < width; ++x) {
        // With an odd width the middle pixel goes to the right: 5 pixels are 2 left and 3 right.
        const QRgb colour = x < width / 2 ? left : right;
        const int channels[] = {qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour)};
        // Repeating the byte scales 8 bits to 16 exactly: 0xFF becomes 0xFFFF.
        for (int c = 0; c < (bitsPerChannel == 16 ? 4 : 3); ++c)
            row.append(QByteArray(bitsPerChannel / 8, static_cast<char>(channels[c])));
    }
    return row;
}

} // namespace

QByteArray TestLargePng(QSize size, int bitsPerChannel, QRgb left, QRgb right)
{
    QByteArray header;
    AppendBigEndian(header, static_cast<quint32>(size.width()));
    AppendBigEndian(header, static_cast<quint32>(size.height()));
    header.append(static_cast<char>(bitsPerChannel)).append(bitsPerChannel == 16 ? '\6' : '\2');
    // Compression method, filter method and interlacing, each 0.
    header.append(QByteArray(3, '\0'));
    QByteArray row = PngRow(size.width(), bitsPerChannel, left, right);
    QByteArray packed;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    char out[1 << 16];
    for (int y = 0; y < size.height(); ++y) {
        stream.next_in = reinterpret_cast<Bytef *>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        // The last row must finish the stream, or zlib would keep back data that it still buffers.
        const int flush = y + 1 == size.height() ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            packed.append(out, static_cast<qsizetype>(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}
