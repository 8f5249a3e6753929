/*
 * Maps a kind number to a new region object of the matching class, which the caller then owns.
 * Height comes before width here and in the constructor calls; both are plain ints, so swapped
 * arguments would compile unnoticed.
 */
#include "regions/uRegionFactory.h"

#include "regions/uFlashTextRegionInfo.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTextRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

std::unique_ptr<TRegionInfo> TRegionFactory::Create(int kind, int height, int width, const TRegionBaseInfo *baseInfo)
{
    // There is no default case: a number such as 7 matches nothing, leaves the switch and reaches
    // the null return.
    switch (static_cast<TRegionKind>(kind)) {
    case TRegionKind::Text:
        return std::make_unique<TTextRegionInfo>(height, width, baseInfo);
    case TRegionKind::Picture:
        return std::make_unique<TPictureRegionInfo>(height, width, baseInfo);
    case TRegionKind::Clock:
        return std::make_unique<TClockRegionInfo>(height, width, baseInfo);
    case TRegionKind::Watch:
        return std::make_unique<TWatchRegionInfo>(height, width, baseInfo);
    case TRegionKind::FlashText:
        return std::make_unique<TFlashTextRegionInfo>(height, width, baseInfo);
    case TRegionKind::Timing:
        return std::make_unique<TTimingRegionInfo>(height, width, baseInfo);
    case TRegionKind::Tempreture:
        return std::make_unique<TTempretureRegionInfo>(height, width, baseInfo);
    }
    return nullptr;
}
