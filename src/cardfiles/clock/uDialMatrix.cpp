/*
 * Turns an analogue dial region into the record the dial file is written from. Make finds the
 * region behind the subject and hands it to MakeDial, which fills name, rectangle and border
 * first, then takes the face and the three sets of hands from one TWatchMaker. The body size is
 * worked out at the end, from the finished record.
 */
#include "clock/uDialMatrix.h"

#include "matrices/uRegionResult.h"
#include "clock/uWatchMaker.h"
#include "regionfiles/uDialACFBinaryFile.h"
#include "regions/uTimerRegionInfo.h"
#include "uCardFileTexts.h"

namespace {

// Rectangles are appended in the order of hands.Rects and pictures converted in the order of
// hands.Pictures, so a position's rectangle and words are matched by index alone.
void TakeHands(const MatrixBase &builder, const TWatchMaker::THands &hands, std::vector<RECTANGULARPARADCB> &rects,
               TWordLists &words, TLedColor background, int planeCount)
{
    for (const TLedRect &r : hands.Rects) {
        RECTANGULARPARADCB record;
        InitRectangleRecord(record, r.X, r.Y, r.Width, r.Height);
        rects.push_back(record);
    }
    words = builder.MakeWordLists(std::vector<QImage>(hands.Pictures.begin(), hands.Pictures.end()), background,
                                  planeCount);
}

} // namespace

std::unique_ptr<BinaryMatrixInfo> DialMatrix::Make(const IMatrixSubject &subject, int planeCount, const TLedRect &)
{
    const auto *region = RegionResult::RegionOf<TWatchRegionInfo>(subject, CardFileTexts::NoDialModel);
    // Null is passed on, not thrown: BuildRegion logs it and leaves the region's file out.
    if (!region)
        return nullptr;
    return MakeDial(*region, planeCount);
}

std::unique_ptr<DialBinaryMatrixInfo> DialMatrix::MakeDial(const TWatchRegionInfo &region, int planeCount) const
{
    const TLedColor background = Context().Services.BackgroundColor;
    auto info = std::make_unique<DialBinaryMatrixInfo>();
    info->TimeOffset = RegionResult::TimeOffsetOf(region);
    RegionResult::Start(*this, region, *info, planeCount);

    const TWatchMaker maker(region);
    info->FaceWords = BitmapToWords(maker.MakeDialBitmap(), background, planeCount);
    TakeHands(*this, maker.MakeHourHands(), info->HourHands, info->HourHandWords, background, planeCount);
    TakeHands(*this, maker.MakeMinuteHands(), info->MinuteHands, info->MinuteHandWords, background, planeCount);
    TakeHands(*this, maker.MakeSecondHands(), info->SecondHands, info->SecondHandWords, background, planeCount);
    // Must stay after the last TakeHands, since the size is taken from the filled record.
    info->BodySize = DialACFBinaryFile::BodySizeOf(*info);
    return info;
}
