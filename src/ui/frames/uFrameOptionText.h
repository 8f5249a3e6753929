#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionText" of the property panel (432 x 357); its controls are added with the
// option frames of its region kind.
class TFrameOptionText : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionText(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionText"), QSize(432, 357))
    {
    }
};
