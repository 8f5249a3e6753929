#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionFlashText" of the property panel (376 x 342); its controls are added with the
// option frames of its region kind.
class TFrameOptionFlashText : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionFlashText(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionFlashText"), QSize(376, 342))
    {
    }
};
