#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionClock" of the property panel (668 x 236); its controls are added with the
// option frames of its region kind.
class TFrameOptionClock : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionClock(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionClock"), QSize(668, 236))
    {
    }
};
