/*
 * Holds a region's display settings and redirects mode, speed and delay to the current item when
 * the region is a picture region that has one. Setters notify through m_onChanged when a value
 * really differs, while AssignStored bypasses both the redirection and the notice. The continuous
 * flags live elsewhere, in the text region or the picture item, and GetDisplayEffect combines them
 * with the stored mode.
 */
#include "regions/uRegionDisplayInfo.h"

#include "regions/uPictureRegionInfo.h"
#include "regions/uTextRegionInfo.h"

TRtfRegion *TRegionDisplayInfo::CurrentItem() const
{
    // The kind check is what permits the cast below. Null tells the callers to use the region's
    // own values.
    if (!m_owner || m_owner->Kind() != TRegionKind::Picture)
        return nullptr;
    return static_cast<TPictureRegionInfo *>(m_owner)->GetCurrentItem();
}

void TRegionDisplayInfo::SetForwarded(int value, int &own, const std::function<int(const TRtfRegion &)> &itemValue,
                                      const std::function<void(TRtfRegion &, int)> &setItem)
{
    bool changed = false;
    // While an item is current, the region's own value stays untouched and shows again once no
    // item is current.
    if (TRtfRegion *item = CurrentItem()) {
        if (value != itemValue(*item)) {
            setItem(*item, value);
            changed = true;
        }
    } else if (value != own) {
        own = value;
        changed = true;
    }
    if (changed)
        RaiseChanged(m_onChanged, this);
}

void TRegionDisplayInfo::SetModeIndex(int value)
{
    SetForwarded(value, m_modeIndex, &TRtfRegion::DisplayModeIndex,
                 [](TRtfRegion &item, int v) { item.SetDisplayModeIndex(v); });
}

int TRegionDisplayInfo::GetModeIndex() const
{
    if (const TRtfRegion *item = CurrentItem())
        return item->DisplayModeIndex();
    return m_modeIndex;
}

void TRegionDisplayInfo::SetSpeed(int value)
{
    SetForwarded(value, m_speed, &TRtfRegion::DisplaySpeed,
                 [](TRtfRegion &item, int v) { item.SetDisplaySpeedField(v); });
}

int TRegionDisplayInfo::GetSpeed() const
{
    if (const TRtfRegion *item = CurrentItem())
        return item->DisplaySpeed();
    return m_speed;
}

void TRegionDisplayInfo::SetDelay(int value)
{
    // Compares with the item's or the region's own delay rather than GetDelay, which reports 0 for
    // continuous effects.
    SetForwarded(value, m_delay, &TRtfRegion::GetDisplayDelay,
                 [](TRtfRegion &item, int v) { item.SetDisplayDelayField(v); });
}

int TRegionDisplayInfo::GetDelay() const
{
    const int effect = GetDisplayEffect();
    // Continuous movement reports no delay, but the stored value is kept and returns when the
    // effect changes.
    if (effect == ContinuousLeftEffect || effect == ContinuousUpEffect)
        return 0;
    if (const TRtfRegion *item = CurrentItem())
        return item->GetDisplayDelay();
    return m_delay;
}

void TRegionDisplayInfo::SetStyle(int value)
{
    // Style, like clear mode, belongs to the region and is not passed on to items.
    if (value == m_style)
        return;
    m_style = value;
    RaiseChanged(m_onChanged, this);
}

void TRegionDisplayInfo::SetClearMode(int value)
{
    if (value == m_clearMode)
        return;
    m_clearMode = value;
    RaiseChanged(m_onChanged, this);
}

// Regions of kind 0 that are no text region (test doubles) have no continuous mode.
void TRegionDisplayInfo::SetContinuousLeft(bool value)
{
    // The cast gives null for a missing owner or another class, and the call then does nothing.
    if (auto *text = dynamic_cast<TTextRegionInfo *>(m_owner))
        text->SetContinuousLeft(value);
}

bool TRegionDisplayInfo::GetContinuousLeft() const
{
    const auto *text = dynamic_cast<const TTextRegionInfo *>(m_owner);
    return text && text->ContinuousLeft();
}

void TRegionDisplayInfo::SetContinuousUp(bool value)
{
    // The flag exists on items alone, so without a current item the value is dropped.
    if (TRtfRegion *item = CurrentItem())
        item->SetContinuousTop(value);
}

bool TRegionDisplayInfo::GetContinuousUp() const
{
    if (const TRtfRegion *item = CurrentItem())
        return item->ContinuousTop();
    return false;
}

int TRegionDisplayInfo::GetDisplayEffect() const
{
    // Mode 3 with the left flag set yields ContinuousLeftEffect, and without it plain 3; mode 5
    // works the same way with the upward flag. The mode tested is the region's own, not the
    // item's.
    if (m_modeIndex == 3 && GetContinuousLeft())
        return ContinuousLeftEffect;
    if (m_modeIndex == 5 && GetContinuousUp())
        return ContinuousUpEffect;
    return m_modeIndex;
}

void TRegionDisplayInfo::AssignStored(int modeIndex, int style, int clearMode, int speed, int delay)
{
    // Raises no event, so constructors can set defaults without marking the project as changed.
    m_modeIndex = modeIndex;
    m_style = style;
    m_clearMode = clearMode;
    m_speed = speed;
    m_delay = delay;
}
