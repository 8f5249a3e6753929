/*
 * Gives a flash-text region its starting display settings, redraws it on a font change and creates
 * siblings with the same bounds.
 */
#include "regions/uFlashTextRegionInfo.h"

TFlashTextRegionInfo::TFlashTextRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TRegionInfo(TRegionKind::FlashText, height, width, baseInfo)
{
    // Style 0 is the HeartBeat effect; mode and clear mode keep the values they already have.
    DisplayInfo().AssignStored(DisplayInfo().StoredModeIndex(), 0, DisplayInfo().ClearMode(), 1, 2);
}

void TFlashTextRegionInfo::SetFont(const TRegionFont &font)
{
    m_font = font;
    Changed();
    RefreshImage();
}

std::unique_ptr<TRegionInfo> TFlashTextRegionInfo::CreateSibling() const
{
    const QRect &b = BoundingRect();
    return std::make_unique<TFlashTextRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
