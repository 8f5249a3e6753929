/*
 * Turns rendered bitmaps into card words and compiles a region's flash border, using the screen
 * and services last handed to SetParameters. A border goes from frame loading through the optional
 * filter and the packing into the words of the result, and its record is filled last, from the
 * size of the first frame. SetParameters has to come before these conversions, because they read
 * the stored context.
 */
#include "matrices/uMatrixBase.h"

#include "bitplanes/uBitPlanePacker.h"
#include "uLogHandler.h"

#include <algorithm>

TWordList MatrixBase::BitmapToWords(const QImage &bitmap, TLedColor background, int planeCount) const
{
    TBitPlaneFormat format;
    format.PlaneCount = planeCount;
    // The grey depth follows ColorGrayed: 1 gives 32 levels, 2 gives 256, any other value 0.
    format.GreyLevels = m_context.Screen.GreyLevelCount();
    format.Gamma = m_context.Screen.GammaReviseValue;
    format.HighByteFirst = m_context.Screen.CardModel == QStringLiteral("Z7");
    return TBitPlanePacker(format).Pack(bitmap, background.GetArgb());
}

TWordLists MatrixBase::MakeWordLists(const std::vector<QImage> &bitmaps, TLedColor background,
                                     int planeCount) const
{
    TWordLists lists;
    lists.reserve(bitmaps.size());
    for (const QImage &bitmap : bitmaps)
        lists.push_back(BitmapToWords(bitmap, background, planeCount));
    return lists;
}

std::vector<QImage> MatrixBase::LoadBorderFrames(const TBorderSource &border) const
{
    if (!border.Enabled)
        return {};
    std::vector<QImage> frames;
    if (border.Thickness > 0 && m_context.Services.LoadBorderImages)
        frames = m_context.Services.LoadBorderImages(border.Thickness, border.StyleIndex,
                                                     border.SingleColor);
    // One null frame rejects the whole set, so the caller receives either the complete border or
    // no frames at all.
    const bool usable = !frames.empty()
                        && std::none_of(frames.begin(), frames.end(),
                                        [](const QImage &f) { return f.isNull(); });
    if (!usable) {
        // A border switched on whose pattern does not exist shows nothing on the card.
        TLogHandler::Log(QStringLiteral("flash border of thickness %1, style %2 has no pattern; "
                                        "built as switched off")
                             .arg(border.Thickness)
                             .arg(border.StyleIndex));
        return {};
    }
    return frames;
}

void MatrixBase::MakeBorderMatrices(const TBorderSource &border, BinaryMatrixInfo &info,
                                    int planeCount) const
{
    const std::vector<QImage> frames = LoadBorderFrames(border);
    info.BorderWords.clear();
    int width = 0, height = 0;
    for (const QImage &frame : frames) {
        const QImage filtered = m_context.Services.FilterBorderFrame
                                    ? m_context.Services.FilterBorderFrame(frame)
                                    : frame;
        // The size of the first frame, measured after filtering, stands for all frames in the
        // record; without frames it stays 0 by 0.
        if (info.BorderWords.empty()) {
            width = filtered.width();
            height = filtered.height();
        }
        info.BorderWords.push_back(
            BitmapToWords(filtered, m_context.Services.BackgroundColor, planeCount));
    }
    // The card reads the speed only of a border that shows: a speed too large for its byte
    // stops the build then, and is kept as its low byte when the border is off.
    const bool shows = !frames.empty();
    // The record follows the loaded frames and not the Enabled switch, so an enabled border
    // without a pattern is recorded as off.
    InitBorderRecord(info.BorderRecord, width & 0xFF, height & 0xFF, shows ? border.Speed : border.Speed & 0xFF,
                     border.Direction, shows);
}

TLedRect MatrixBase::GetInnerRect(const TLedRect &region, const TBorderSource &border)
{
    // A 64 x 32 region with thickness 2 leaves 60 x 28, moved by 2 both ways. With thickness 20
    // the height would be 32 - 40 = -8 and is held at 0.
    const int t = border.Enabled ? std::max(border.Thickness, 0) : 0;
    return TLedRect::Create(region.X + t, region.Y + t, std::max(region.Width - 2 * t, 0),
                            std::max(region.Height - 2 * t, 0));
}
