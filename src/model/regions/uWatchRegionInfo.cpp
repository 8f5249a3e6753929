/*
 * Gives the shared timer region its watch kind and creates siblings of equal size that start from
 * the same base info.
 */
#include "regions/uTimerRegionInfo.h"

TWatchRegionInfo::TWatchRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TTimerRegionInfo(TRegionKind::Watch, height, width, baseInfo)
{
    FinishConstruction();
}

std::unique_ptr<TRegionInfo> TWatchRegionInfo::CreateSibling() const
{
    const QRect &b = BoundingRect();
    return std::make_unique<TWatchRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
