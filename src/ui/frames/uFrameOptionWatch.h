#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionWatch" of the property panel (683 x 218); its controls are added with the
// option frames of its region kind.
class TFrameOptionWatch : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionWatch(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionWatch"), QSize(683, 218))
    {
    }
};
