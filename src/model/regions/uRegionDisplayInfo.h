#pragma once

#include "uModelBase.h"

#include <functional>

class TRegionInfo;
class TRtfRegion;

// How a region's pages enter the display. For a picture region with a current item the
// mode, speed, delay and continuous flag belong to that item and are forwarded to it.
class TRegionDisplayInfo
{
public:
    // The continuous runs shown as one seamless stream.
    static constexpr int ContinuousLeftEffect = 51;
    static constexpr int ContinuousUpEffect = 52;

    explicit TRegionDisplayInfo(TRegionInfo *owner) : m_owner(owner) {}

    void SetModeIndex(int value);
    int GetModeIndex() const;
    void SetSpeed(int value);
    int GetSpeed() const;
    void SetDelay(int value);
    int GetDelay() const;
    int Style() const { return m_style; }
    void SetStyle(int value);
    int ClearMode() const { return m_clearMode; }
    void SetClearMode(int value);
    void SetContinuousLeft(bool value);
    bool GetContinuousLeft() const;
    void SetContinuousUp(bool value);
    bool GetContinuousUp() const;
    int GetDisplayEffect() const;

    // The values of the region itself, whatever item is current (stored rows).
    int StoredModeIndex() const { return m_modeIndex; }
    int StoredSpeed() const { return m_speed; }
    int StoredDelay() const { return m_delay; }
    // Loading sets the stored fields without events.
    void AssignStored(int modeIndex, int style, int clearMode, int speed, int delay);

    void SetOnChanged(TChangedHandler handler) { m_onChanged = std::move(handler); }

private:
    TRtfRegion *CurrentItem() const;
    // Stores a value in the current item when there is one, else in Own; raises the change.
    void SetForwarded(int value, int &own, const std::function<int(const TRtfRegion &)> &itemValue,
                      const std::function<void(TRtfRegion &, int)> &setItem);

    TRegionInfo *m_owner;
    int m_modeIndex = 3;
    int m_style = 0;
    int m_clearMode = 0;
    int m_speed = 1;
    int m_delay = 0;
    TChangedHandler m_onChanged;
};
