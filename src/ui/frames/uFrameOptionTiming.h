#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionTiming" of the property panel (610 x 205); its controls are added with the
// option frames of its region kind.
class TFrameOptionTiming : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionTiming(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionTiming"), QSize(610, 205))
    {
    }
};
