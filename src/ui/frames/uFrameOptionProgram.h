#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionProgram" of the property panel (358 x 221); its controls are added with the
// option frames of its region kind.
class TFrameOptionProgram : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionProgram(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionProgram"), QSize(358, 221))
    {
    }
};
