#pragma once

#include "uFrameOptionBase.h"

class QGroupBox;
class QLineEdit;
class TFlashTextRegionInfo;
class TFontControls;

// Option frame "frmOptionFlashText" of the property panel (376 x 342): the one line of a
// flash-text region and its font.
class TFrameOptionFlashText : public TFrameOptionBase
{
    Q_OBJECT
public:
    static constexpr int MaxTextLength = 25;

    explicit TFrameOptionFlashText(QWidget *parent);

    void SetRegionInfo(TRegionInfo *region) override;

    QGroupBox *GroupBoxFlashText;
    QLineEdit *edtFlashText;
    TFontControls *FontControls;

private:
    TFlashTextRegionInfo *FlashText() const;
};
