#pragma once

#include "picture/uPictureIntake.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// The bounds a picture item must keep, checked on its shape before decoding. A picture
// comes from outside: a GIF of a few hundred bytes may declare hundreds of frames on a
// canvas of thousands of pixels a side.
class TPictureBudget
{
public:
    // One decoded frame at most (the image reader refuses a larger one).
    static constexpr int AllocationLimitMB = TPictureIntake::AllocationLimitMB;
    // All frames of one animation at their canvas size: the decoding work.
    static constexpr qint64 MaxDecodedPixels = qint64(1) << 27;
    // The pages kept at the region's size, four bytes a pixel in memory: 128 MB, so that
    // with a frame being decoded beside them a picture stays well within 256 MB.
    static constexpr qint64 MaxPagePixels = qint64(1) << 25;
    // The frames one item can have: a region's pages are counted in 16 bits on the card.
    static constexpr qint64 MaxFrames = 65535;
    // A picture cut into pages (a table's rendering) and its pages are held together.
    static constexpr qint64 MaxStripBytes = qint64(192) << 20;

    // Raises TTextException naming the file when a frame is larger than the reader takes
    // (at its canvas, or as it is decoded for its use with its conversion), or when its frames are more than can be decoded, kept at the region's size or held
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

    // The checks the intake is handed: a still picture (its first frame alone), every
    // frame of an animation, a picture cut into strips (nothing when the region is empty).
    static TPictureIntake::TCheck StillCheck(QSize region, const QString &fileName);
    static TPictureIntake::TCheck FramesCheck(QSize region, const QString &fileName);
    static TPictureIntake::TCheck StripsCheck(QSize region, const QString &fileName);
};
