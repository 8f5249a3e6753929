#pragma once

#include "uColorFilter.h"
#include "led/uLedBitmap.h"
#include "picture/uPictureIntake.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Turns pictures into LED pages of one region size: a still picture stretched to the
// region, an animation one page per frame, a tall picture (a rendered table) a column of
// region-high pages. Every page goes through the colour filter, in picture mode (the
// picture threshold) or text mode (the text palette). Scaling is nearest neighbour; the
// aspect ratio is not kept. Holds no window: any thread may use it.
//
// A loaded picture is its file's bytes (a library picture comes as bytes, not as a file).
class ImageMaker
{
public:
    // Options: the colours of the screen the pages are made for.
    ImageMaker(int width, int height, const TColorFilterOptions &options);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Frames of an animation, 1 for a still picture, 0 for what no reader takes; read
    // from the file's blocks, nothing decoded.
    int GetFrameCount(const QString &fileName) const;
    static int GetImageFrameCount(const QByteArray &image);
    // Frame N (1-based) at the region size, picture mode; null outside 1..frame count.
    TLedBitmap LoadFrame(const QString &fileName, int frameNumber) const;
    TLedBitmap GetFrame(const QByteArray &image, int frameNumber, const QString &name = {}) const;
    // Every frame of the file in order; a file without a frame raises TTextException
    // naming it. Each frame is shrunk to the region before the next one is decoded, and a
    // picture whose canvas and frames are more than a region and a card hold
    // (TPictureBudget) is refused before any is: TTextException naming the file (Name
    // for pictures that come as bytes).
    std::vector<TLedBitmap> LoadAllFrames(const QString &fileName) const;
    std::vector<TLedBitmap> GetAllFrames(const QByteArray &image, const QString &name = {}) const;
    // The picture (its first frame) at the region size, picture mode. Raises
    // TTextException when the file holds no picture a reader takes.
    TLedBitmap LoadPicture(const QString &fileName) const;
    // The picture cut into strips of the region height, each drawn unscaled at the top
    // left of a region-sized page (the last, partial strip included). A picture whose
    // frame and pages are more than TPictureBudget allows (StripsFit) raises
    // TTextException naming the file before it is decoded.
    std::vector<TLedBitmap> LoadPictureAsPages(const QString &fileName, bool textMode) const;
    // Stretched to the region size and filtered.
    TLedBitmap MakeBitmap(const QImage &image, bool textMode) const;

private:
    // Hands the frames in order to Take, at most Last of them, each decoded only after the
    // one before was handed on.
    void ReadFrames(const TPictureIntake &intake, int last, const std::function<void(const QImage &)> &take) const;
    TLedBitmap FrameOf(const TPictureIntake &intake, int frameNumber) const;
    std::vector<TLedBitmap> AllFramesOf(const TPictureIntake &intake) const;

    int m_width;
    int m_height;
    TColorFilterOptions m_options;
};
