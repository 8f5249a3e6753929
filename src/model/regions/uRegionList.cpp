/*
 * Gives the list's regions one change handler: SetOnChanged reaches those already present, the add
 * callback those that come later.
 */
#include "regions/uRegionList.h"

TRegionList::TRegionList()
{
    OnItemAdded = [this](TRegionInfo *region) {
        RaiseChanged(m_onChanged, this);
        region->SetOnChanged(m_onChanged);
    };
    OnItemRemoving = [this](TRegionInfo *) { RaiseChanged(m_onChanged, this); };
}

void TRegionList::SelectOnly(int index)
{
    // Without this check the loop would deselect every region before the index was found to be
    // bad.
    if (index < 0 || index >= Count())
        return;
    for (int i = 0; i < Count(); ++i)
        if (i != index)
            GetItem(i).SetSelected(false);
    GetItem(index).SetSelected(true);
}

void TRegionList::SetOnChanged(TChangedHandler handler)
{
    m_onChanged = std::move(handler);
    for (const auto &region : Items())
        region->SetOnChanged(m_onChanged);
}
