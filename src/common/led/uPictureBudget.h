#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QImageReader;

// What a picture file says it will cost before anything is decoded: the canvas every
// frame is decoded at and the number of frames. A GIF's blocks are walked for both (the
// reader composes each frame on the full logical screen, whatever the frame's own size);
// other formats tell them in their header.
struct TPictureShape
{
    QSize Canvas;
    int Frames = 0; // 0: no reader takes the bytes
    // What the reader spends on a pixel of a frame: 8 bytes for 16 bits a channel.
    int BytesPerPixel = 4;
    // A GIF: its frames can be decoded at the size they are used (TGifSampler).
    bool Gif = false;

    static TPictureShape Of(const QByteArray &bytes);
    // The bytes a pixel of the format the reader decodes to takes, at least 4 (a picture
    // becomes 32-bit ARGB).
    static int BytesPerPixelOf(const QImageReader &reader);
};

// The bounds a picture item must keep, checked on its shape before decoding. A picture
// comes from outside: a GIF of a few hundred bytes may declare hundreds of frames on a
// canvas of thousands of pixels a side.
class TPictureBudget
{
public:
    // One decoded frame at most (the image reader refuses a larger one).
    static constexpr int AllocationLimitMB = 128;
    // A picture whose frame takes more than this is decoded at the size it is used at,
    // where its reader can do that without decoding it whole first (every GIF can); one
    // within it is decoded whole, as it always was.
    static constexpr qint64 MaxWholeStillBytes = qint64(32) << 20;
    // All frames of one animation at their canvas size: the decoding work.
    static constexpr qint64 MaxDecodedPixels = qint64(1) << 27;
    // The pages kept at the region's size, four bytes a pixel in memory: 128 MB, so that
    // with a frame being decoded beside them a picture stays well within 256 MB.
    static constexpr qint64 MaxPagePixels = qint64(1) << 25;
    // The frames one item can have: a region's pages are counted in 16 bits on the card.
    static constexpr qint64 MaxFrames = 65535;
    // A picture cut into pages (a table's rendering) and its pages are held together.
    static constexpr qint64 MaxStripBytes = qint64(192) << 20;

    // Raises TTextException naming the file when a frame is larger than the reader takes,
    // or when its frames are more than can be decoded, kept at the region's size or held
    // by a card (one bit a pixel in the largest card file). Region: the page size.
    static void Check(const TPictureShape &shape, QSize region, const QString &fileName);
    // The page bound alone: a picture cut into that many pages of the region's size.
    static bool PagesFit(qint64 pages, QSize region);
    static void CheckPages(const TPictureShape &shape, int pages, QSize region, const QString &fileName);
    // A picture cut into strips of the region's height, each drawn unscaled on a page of
    // the region: its decoded frame (only the columns a page shows, for a GIF) and the
    // pages together within MaxStripBytes, the frame within the reader's limit, the pages
    // within the page bound. CheckStrips raises as Check does.
    static bool StripsFit(const TPictureShape &shape, QSize region);
    static void CheckStrips(const TPictureShape &shape, QSize region, const QString &fileName);
    // A GIF whose screen Qt's reader would compose each frame on at more than
    // MaxWholeStillBytes: its frames are decoded straight at the size used (TGifSampler).
    static bool SampledGif(const TPictureShape &shape);
    // A reader of the bytes that refuses frames over the allocation limit.
    static void Limit(QImageReader &reader);
    // The size Reader decodes its still picture at for a use of Used pixels (stretched to
    // it, or, with KeepAspect, fitted into it in any quarter turn); the picture's own size
    // while it is within MaxWholeStillBytes or the reader cannot decode smaller directly,
    // and an invalid size for a use of the whole picture.
    static QSize DecodeSize(const QImageReader &reader, QSize used, bool keepAspect);
    // The size a picture of Whole pixels is shown at for such a use, read no larger.
    static QSize UsedSize(QSize whole, QSize used, bool keepAspect);
};
