/*
 * Builds GIF files in memory, in two ways. MakeAnimatedGif and MakeSparseGif lay the bytes out by
 * hand, with a shared global palette and a loop extension before the frames. MakeGif leaves the
 * encoding to giflib, whose output comes back through AppendGifBytes, and offers frame position,
 * disposal, transparency, interlacing and local palettes; MakeInterlacedRowsGif is a thin layer
 * over it. An empty array means that there were no frames to animate or that giflib failed.
 */
#include "TestGif.h"

#include <gif_lib.h>

#include <memory>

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
    // Codes are packed from the low bit up and cross byte boundaries. Pixels 1 and 2 give the
    // codes 4, 1, 2, 5, which come out as the bytes 8C 0A.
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
                // Alpha is forced to opaque, so pixels that differ in alpha alone share a palette
                // entry. The loops use the first frame's size, so later frames must be at least
                // that large.
                const QRgb c = frame.pixel(x, y) | 0xFF000000;
                qsizetype i = palette.indexOf(c);
                if (i < 0 && palette.size() < 4) {
                    palette << c;
                    i = palette.size() - 1;
                }
                // Once four colours are taken, a new colour has index -1 here and is drawn as
                // colour 0.
                pixels << static_cast<int>(std::max<qsizetype>(i, 0));
            }
        indexed << pixels;
    }
    // The flags 0x91 below promise four entries (low bits 1, so 2^(1+1)), and a decoder would read
    // the next blocks as missing colours.
    while (palette.size() < 4)
        palette << 0xFF000000;

    QByteArray gif("GIF89a");
    Le16(gif, size.width());
    Le16(gif, size.height());
    gif.append('\x91').append('\0').append('\0');
    for (const QRgb c : palette)
        gif.append(static_cast<char>(qRed(c))).append(static_cast<char>(qGreen(c))).append(static_cast<char>(qBlue(c)));
    // The length is given because the literal holds zero bytes: 3 + 11 + 5 = 19. A loop count of 0
    // repeats without end.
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
        // A sub-block's length is one byte, so 600 bytes of codes go out as 255, 255 and 90. The
        // zero after the loop ends the data.
        for (qsizetype i = 0; i < codes.size(); i += 255) {
            const QByteArray block = codes.mid(i, 255);
            gif.append(static_cast<char>(block.size())).append(block);
        }
        gif.append('\0');
    }
    gif.append('\x3B');
    return gif;
}

QByteArray MakeSparseGif(QSize canvas, int frames, bool delays)
{
    QByteArray gif("GIF89a");
    Le16(gif, canvas.width());
    Le16(gif, canvas.height());
    gif.append('\x80').append('\0').append('\0');
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6)); // two colours
    gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (int f = 0; f < frames; ++f) {
        if (delays)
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

namespace {

// giflib's output callback: UserData is the array given to EGifOpen, and returning the full count
// reports a successful write.
int AppendGifBytes(GifFileType *gif, const GifByteType *bytes, int count)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), count);
    return count;
}

struct TMapFree
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// A palette as giflib keeps it, padded to a power of two; none for an empty one.
std::unique_ptr<ColorMapObject, TMapFree> GifPalette(const QList<QRgb> &colours)
{
    if (colours.isEmpty())
        return nullptr;
    // GifMakeMapObject refuses a count that is not a power of two, so three colours make a map of
    // 4.
    int size = 2;
    while (size < colours.size())
        size *= 2;
    std::vector<GifColorType> entries(std::size_t(size), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < colours.size(); ++i)
        entries[std::size_t(i)] = {GifByteType(qRed(colours[i])), GifByteType(qGreen(colours[i])),
                                   GifByteType(qBlue(colours[i]))};
    return std::unique_ptr<ColorMapObject, TMapFree>(GifMakeMapObject(size, entries.data()));
}

// The rows of a frame in the order they are stored: interlaced in four passes.
QList<int> StoredRows(int height, bool interlaced)
{
    QList<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows << y;
        return rows;
    }
    // The passes are pairs of first row and step. Five rows come out as 0, 4, 2, 1, 3; in a short
    // frame a pass may add no row.
    for (const auto &[start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < height; y += step)
            rows << y;
    return rows;
}

} // namespace

// The first failure clears written, which skips the remaining descriptors and lines; the file is
// still closed, and the result is empty.
QByteArray MakeGif(QSize screen, const QList<QRgb> &palette, int background, const QList<TTestGifFrame> &frames)
{
    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, AppendGifBytes, &error);
    if (!gif)
        return {};
    // Must come before the screen descriptor, because giflib writes the version header along with
    // it.
    EGifSetGifVersion(gif, true);
    const auto global = GifPalette(palette);
    bool written = EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, background, global.get()) == GIF_OK;
    for (const TTestGifFrame &frame : frames) {
        if (!written)
            break;
        if (frame.Control) {
            GraphicsControlBlock control{};
            control.DisposalMode = frame.Disposal;
            control.DelayTime = 10;
            control.TransparentColor = frame.Transparent;
            GifByteType extension[4];
            const int length = int(EGifGCBToExtension(&control, extension));
            written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK;
        }
        const auto local = GifPalette(frame.Palette);
        // giflib's writer drops the copy of a local palette unfreed when the next frame
        // has none: freed here.
        if (!local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            // Without the reset, giflib would free the same map again on closing.
            gif->Image.ColorMap = nullptr;
        }
        const QRect &r = frame.Rect;
        written = written
                  && EGifPutImageDesc(gif, r.x(), r.y(), r.width(), r.height(), frame.Interlaced, local.get()) == GIF_OK;
        // giflib stores lines in the order it gets them, so the interlacing has to be done here.
        for (const int y : StoredRows(r.height(), frame.Interlaced)) {
            std::vector<GifPixelType> line(std::size_t(r.width()));
            // value() gives 0 past the end of the list, so missing indexes are drawn as colour 0.
            for (int x = 0; x < r.width(); ++x)
                line[std::size_t(x)] = GifPixelType(frame.Indexes.value(y * r.width() + x));
            written = written && EGifPutLine(gif, line.data(), r.width()) == GIF_OK;
        }
    }
    // Closing also frees gif, so it must run even after a failed write.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return written && closed ? out : QByteArray();
}

QList<QRgb> InterlacedRowsPalette() { return {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00}; }

QByteArray MakeInterlacedRowsGif(int rows)
{
    TTestGifFrame frame;
    frame.Rect = QRect(0, 0, 5, rows);
    frame.Interlaced = true;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 5; ++x)
            frame.Indexes << y;
    return MakeGif({5, rows}, InterlacedRowsPalette(), 0, {frame});
}
