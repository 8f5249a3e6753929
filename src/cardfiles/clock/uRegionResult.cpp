/*
 * Holds the steps that the region builders share. Start fills the name, rectangle and border of a
 * result and hands back the area left inside the border, which the value builders need before they
 * can lay anything out. The other functions turn region settings into checked single bytes, with a
 * text that tells the operator which region and field is meant.
 */
#include "clock/uRegionResult.h"

#include "uCardFieldCheck.h"
#include "regions/uTimerRegionInfo.h"

namespace RegionResult {

TLedRect Start(const MatrixBase &builder, const TRegionInfo &region, BinaryMatrixInfo &info, int planeCount)
{
    info.Name = region.Name();
    InitRectangleRecord(info.Rect, region.GetX(), region.GetY(), region.GetWidth(), region.GetHeight());
    const TBorderSource border = TCardSnapshot::BorderOf(region.GetFlashBorder());
    builder.MakeBorderMatrices(border, info, planeCount);
    return MatrixBase::GetInnerRect(region.GetRect(), border);
}

// The direction goes into the first byte and the amounts into the other three: 5 h 30 min with
// TimeDeltAhead true gives {1, 5, 30, 0}.
std::array<std::uint8_t, 4> TimeOffsetOf(const TTimerRegionInfo &region)
{
    const QString name = QStringLiteral("区域“%1”的时差").arg(region.Name());
    return {static_cast<std::uint8_t>(region.TimeDeltAhead() ? 1 : 0),
            CheckedByte(region.TimeDeltHours(), name + QStringLiteral("小时")),
            CheckedByte(region.TimeDeltMinutes(), name + QStringLiteral("分钟")),
            CheckedByte(region.TimeDeltSeconds(), name + QStringLiteral("秒"))};
}

std::uint8_t GlyphByte(int value, const TRegionInfo &region, const char *what)
{
    return CheckedByte(value, QStringLiteral("区域“%1”的%2").arg(region.Name(), QString::fromUtf8(what)));
}

} // namespace RegionResult
