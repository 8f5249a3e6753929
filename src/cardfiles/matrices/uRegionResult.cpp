/*
 * Begins a region's result with its name, rectangle and compiled border, and turns region values
 * into checked bytes whose error text names the region and the field.
 */
#include "matrices/uRegionResult.h"

#include "uCardFieldCheck.h"
#include "regions/uTimerRegionInfo.h"

namespace RegionResult {

TLedRect Start(const MatrixBase &builder, const TRegionInfo &region, BinaryMatrixInfo &info, int planeCount)
{
    info.Name = region.Name();
    InitRectangleRecord(info.Rect, region.GetX(), region.GetY(), region.GetWidth(), region.GetHeight());
    const TBorderSource border = BorderSourceOf(region.GetFlashBorder());
    // The builder's parameters must be set by now, since the border frames are loaded and packed
    // with its context.
    builder.MakeBorderMatrices(border, info, planeCount);
    return MatrixBase::GetInnerRect(region.GetRect(), border);
}

std::array<std::uint8_t, 4> TimeOffsetOf(const TTimerRegionInfo &region)
{
    // An offset of 1 hour 30 minutes ahead gives 1, 1, 30, 0; the three amounts are checked in
    // turn, each under its own field name.
    return {static_cast<std::uint8_t>(region.TimeDeltAhead() ? 1 : 0),
            RegionByte(region.TimeDeltHours(), region, CardFileTexts::Field::OffsetHours),
            RegionByte(region.TimeDeltMinutes(), region, CardFileTexts::Field::OffsetMinutes),
            RegionByte(region.TimeDeltSeconds(), region, CardFileTexts::Field::OffsetSeconds)};
}

std::uint8_t RegionByte(int value, const TRegionInfo &region, const TMessageText &what)
{
    return CheckedByte(value, CardFileTexts::RegionField.Text({region.Name(), what.Text()}));
}

} // namespace RegionResult
