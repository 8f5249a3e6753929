#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionTempreture" of the property panel (547 x 205); its controls are added with the
// option frames of its region kind.
class TFrameOptionTempreture : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionTempreture(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionTempreture"), QSize(547, 205))
    {
    }
};
