#include "TestGif.h"

namespace {

void Le16(QByteArray &out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// LZW with 3-bit codes only: a clear code before every two pixels keeps the code table
// from growing, so no compression is needed to write a valid stream.
QByteArray PixelCodes(const QList<int> &indexes)
{
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    const auto put = [&](int code) {
        buffer |= static_cast<quint32>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            bytes.append(static_cast<char>(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0)
            put(4); // clear
        put(indexes[i]);
    }
    put(5); // end
    if (bits > 0)
        bytes.append(static_cast<char>(buffer & 0xFF));
    return bytes;
}

} // namespace

QByteArray MakeAnimatedGif(const QList<QImage> &frames, int delayCentiseconds)
{
    if (frames.isEmpty())
        return {};
    const QSize size = frames.first().size();
    QList<QRgb> palette;
    QList<QList<int>> indexed;
    for (const QImage &frame : frames) {
        QList<int> pixels;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = frame.pixel(x, y) | 0xFF000000;
                qsizetype i = palette.indexOf(c);
                if (i < 0 && palette.size() < 4) {
                    palette << c;
                    i = palette.size() - 1;
                }
                pixels << static_cast<int>(std::max<qsizetype>(i, 0));
            }
        indexed << pixels;
    }
    while (palette.size() < 4)
        palette << 0xFF000000;

    QByteArray gif("GIF89a");
    Le16(gif, size.width());
    Le16(gif, size.height());
    gif.append('\x91').append('\0').append('\0');
    for (const QRgb c : palette)
        gif.append(static_cast<char>(qRed(c))).append(static_cast<char>(qGreen(c))).append(static_cast<char>(qBlue(c)));
    gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (const QList<int> &pixels : indexed) {
        gif.append(QByteArray("\x21\xF9\x04\x04", 4));
        Le16(gif, delayCentiseconds);
        gif.append('\0').append('\0');
        gif.append('\x2C');
        Le16(gif, 0);
        Le16(gif, 0);
        Le16(gif, size.width());
        Le16(gif, size.height());
        gif.append('\0');
        gif.append('\x02');
        const QByteArray codes = PixelCodes(pixels);
        for (qsizetype i = 0; i < codes.size(); i += 255) {
            const QByteArray block = codes.mid(i, 255);
            gif.append(static_cast<char>(block.size())).append(block);
        }
        gif.append('\0');
    }
    gif.append('\x3B');
    return gif;
}

QByteArray MakeSparseGif(QSize canvas, int frames)
{
    QByteArray gif("GIF89a");
    Le16(gif, canvas.width());
    Le16(gif, canvas.height());
    gif.append('\x80').append('\0').append('\0');
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6)); // two colours
    gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (int f = 0; f < frames; ++f) {
        gif.append(QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8));
        gif.append('\x2C');
        Le16(gif, 0);
        Le16(gif, 0);
        Le16(gif, 1);
        Le16(gif, 1);
        gif.append('\0');
        // LZW minimum code size 2, one sub-block: clear, pixel 1, end.
        gif.append(QByteArray("\x02\x02\x4C\x01\x00", 5));
    }
    gif.append('\x3B');
    return gif;
}
