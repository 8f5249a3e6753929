#pragma once

#include "uModelBase.h"

// Vertical placement of text wherever rendering aligns it.
enum TVertAlignment : int {
    vaTop = 0,
    vaCenter = 1,
    vaBottom = 2
};

// Alignment of a text document (text regions and the RTF, Word and Excel items).
class TRtfInfo
{
public:
    int HorzAlignment() const { return m_horz; }
    int VertAlignment() const { return m_vert; }

    void SetHorzAlignment(int value)
    {
        if (value == m_horz)
            return;
        m_horz = value;
        RaiseChanged(m_onChanged, this);
    }
    void SetVertAlignment(int value)
    {
        if (value == m_vert)
            return;
        m_vert = value;
        RaiseChanged(m_onChanged, this);
    }
    void SetOnChanged(TChangedHandler handler) { m_onChanged = std::move(handler); }

private:
    int m_horz = 0;
    int m_vert = vaCenter;
    TChangedHandler m_onChanged;
};
