#pragma once

#include <QByteArray>
#include <QSize>

#include <algorithm>
#include <optional>

class QImageReader;

// What a picture file says it will cost before anything is decoded, told by the reader
// that decodes it: the canvas every frame is decoded at and the number of frames. Readers
// whose own answer is not what they decode are read here from the file's bytes: a GIF's
// blocks are walked (its frames are composed on the full logical screen, whatever each
// frame's own size), an icon's entries are read each (an entry may be a PNG of any size,
// whatever the directory says), as are an Apple icon's, and an MNG's header.
struct TPictureShape
{
    QSize Canvas;
    int Frames = 0; // 0: no reader takes the bytes
    // What the reader spends on a pixel of a frame in its own format: 1 for a palette, 3
    // for 24-bit colour, 8 for 16 bits a channel.
    int BytesPerPixel = 4;
    // Its frames are not 32 bits a pixel and become so after decoding: a second frame.
    bool Converted = false;
    // A GIF: its frames are composed by the project's own reader at the size they are used.
    bool Gif = false;
    // The reader decodes straight at a smaller size, without the whole frame first.
    bool Scalable = false;
    // Where the shape is handed to a budget: the size one frame is decoded at for this use.
    QSize Decoded;

    // The bytes one pixel of a frame decoded whole costs, the conversion included.
    int WholeBytesPerPixel() const { return Converted ? BytesPerPixel + 4 : std::max(4, BytesPerPixel); }
    // The bytes of one frame decoded at Decoded (at the canvas when no use was set).
    qint64 DecodedBytes() const;

    // One frame of Canvas at 32 bits a pixel: a picture the system draws itself.
    static TPictureShape Drawn(QSize canvas)
    {
        TPictureShape shape;
        shape.Canvas = canvas;
        shape.Frames = 1;
        return shape;
    }

    // The format's own reading of its bytes, where the reader's answer is not to be trusted.
    static std::optional<TPictureShape> OfGif(const QByteArray &bytes);
    static std::optional<TPictureShape> OfIcon(const QByteArray &bytes);
    static std::optional<TPictureShape> OfAppleIcon(const QByteArray &bytes);
    static std::optional<TPictureShape> OfMng(const QByteArray &bytes);
    // What the reader tells of its picture: size, frames, format. (A TIFF is decoded by its
    // first page alone, whatever the pages after it declare.)
    static std::optional<TPictureShape> OfReader(QImageReader &reader);
    // Whether giflib opens the bytes: it checks the signature's first three bytes only.
    static bool IsGif(const QByteArray &bytes) { return bytes.startsWith("GIF"); }
};
