#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionDynamicBackground" of the property panel (222 x 286); its controls are added with the
// option frames of its region kind.
class TFrameOptionDynamicBackground : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionDynamicBackground(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionDynamicBackground"), QSize(222, 286))
    {
    }

    // The highlight that points the operator at the frame (hidden until asked for).
    virtual void ShowLight(bool visible) { m_light = visible; }
    bool LightShown() const { return m_light; }

private:
    bool m_light = false;
};
