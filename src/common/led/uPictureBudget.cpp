/*
 * Refuses a picture by its declared shape, before memory or time is spent on decoding it. Check
 * weighs one frame, then all frames, then the pages through CheckPages and PagesFit; StripsFit
 * does the like for a picture cut into pages. StillCheck, FramesCheck and StripsCheck wrap these
 * as callbacks for the picture intake, and refusals are thrown by RaiseTooLarge.
 */
#include "led/uPictureBudget.h"

#include "buffers/uBufferFactory.h"
#include "led/uPictureTexts.h"
#include "uTextException.h"

#include <algorithm>

namespace {

[[noreturn]] void RaiseTooLarge(const TPictureShape &shape, const QString &fileName)
{
    // A still picture has no frames to count (and English no "1 frames").
    if (shape.Frames == 1)
        throw TTextException(PictureTexts::TooLargeStill.Text({fileName, shape.Canvas.width(), shape.Canvas.height()}));
    throw TTextException(
        PictureTexts::TooLarge.Text({fileName, shape.Canvas.width(), shape.Canvas.height(), shape.Frames}));
}

} // namespace

void TPictureBudget::Check(const TPictureShape &shape, QSize region, const QString &fileName)
{
    const qint64 canvas = qint64(std::max(0, shape.Canvas.width())) * std::max(0, shape.Canvas.height());
    // A shape that declares no frames is charged as one.
    const qint64 frames = std::max(1, shape.Frames);
    const qint64 limit = qint64(AllocationLimitMB) * 1024 * 1024;
    // A 4000 x 3000 canvas has 12,000,000 pixels, so 11 frames stay under MaxDecodedPixels
    // (134,217,728) and 12 do not. The frame bound catches tiny canvases with huge counts.
    if (canvas * std::max(4, shape.BytesPerPixel) > limit || shape.DecodedBytes() > limit
        || canvas * frames > MaxDecodedPixels || frames > MaxFrames)
        RaiseTooLarge(shape, fileName);
    // The cast cannot overflow: frames is at most MaxFrames by now.
    CheckPages(shape, static_cast<int>(frames), region, fileName);
}

bool TPictureBudget::PagesFit(qint64 pages, QSize region)
{
    const qint64 page = qint64(std::max(1, region.width())) * std::max(1, region.height());
    const qint64 total = page * std::max<qint64>(1, pages);
    // A 1024 x 512 region takes 524,288 pixels a page, so 64 pages just reach MaxPagePixels and 65
    // exceed it. The second bound counts one bit a pixel.
    return total <= MaxPagePixels && total <= BufferFactory::MaxBufferSize * 8;
}

void TPictureBudget::CheckPages(const TPictureShape &shape, int pages, QSize region, const QString &fileName)
{
    if (!PagesFit(pages, region))
        RaiseTooLarge(shape, fileName);
}

bool TPictureBudget::StripsFit(const TPictureShape &shape, QSize region)
{
    const qint64 width = std::max(0, shape.Canvas.width()), height = std::max(0, shape.Canvas.height());
    const qint64 regionWidth = std::max(1, region.width()), regionHeight = std::max(1, region.height());
    if (width * height * shape.WholeBytesPerPixel() > qint64(AllocationLimitMB) * 1024 * 1024)
        return false;
    // Rounded up: a height of 100 in a region 32 high needs 4 pages, the last partly filled.
    const qint64 pages = (height + regionHeight - 1) / regionHeight;
    if (!PagesFit(pages, region))
        return false;
    // A GIF is read only as wide as a page shows it; another reader decodes it whole and
    // then converts what is not 32 bits a pixel.
    const qint64 frame = shape.Gif ? std::min(width, regionWidth) * height * 4
                                   : width * height * shape.WholeBytesPerPixel();
    return frame + pages * regionWidth * regionHeight * 4 <= MaxStripBytes;
}

void TPictureBudget::CheckStrips(const TPictureShape &shape, QSize region, const QString &fileName)
{
    if (StripsFit(shape, region))
        return;
    TPictureShape one = shape;
    // Strips come from a single frame, so the message is the one without a frame count.
    one.Frames = 1;
    RaiseTooLarge(one, fileName);
}

TPictureIntake::TCheck TPictureBudget::StillCheck(QSize region, const QString &fileName)
{
    // Captured by value, so the check stays valid after the caller's arguments are gone.
    return [region, fileName](const TPictureShape &shape) {
        TPictureShape first = shape;
        first.Frames = std::min(first.Frames, 1);
        Check(first, region, fileName);
    };
}

TPictureIntake::TCheck TPictureBudget::FramesCheck(QSize region, const QString &fileName)
{
    return [region, fileName](const TPictureShape &shape) { Check(shape, region, fileName); };
}

TPictureIntake::TCheck TPictureBudget::StripsCheck(QSize region, const QString &fileName)
{
    return [region, fileName](const TPictureShape &shape) {
        if (!region.isEmpty())
            CheckStrips(shape, region, fileName);
    };
}
