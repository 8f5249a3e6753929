#pragma once

#include "uAutoFreeList.h"
#include "regions/uRegionInfo.h"

// The regions of one program, in list order. Adding or removing a region raises the
// project change; added regions receive the list's change handler.
class TRegionList : public TAutoFreeList<TRegionInfo>
{
public:
    TRegionList();

    // The region at Index; outside the list "Argument out of range".
    TRegionInfo &GetItem(int index) const { return *(*this)[index]; }
    // Selects region Index and deselects every other one; an index outside the list does
    // nothing.
    void SelectOnly(int index);
    void SetOnChanged(TChangedHandler handler);
    const TChangedHandler &OnChanged() const { return m_onChanged; }

private:
    TChangedHandler m_onChanged;
};
