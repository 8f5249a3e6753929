#pragma once

#include "uDialogProtocolBase.h"

#include <memory>

class QPushButton;
class QRadioButton;
class QSlider;

// Sets the card's brightness, by its light sensor or by hand (0 to 15), and has the card
// keep it. Works on a copy of the screen; what reached the card, or failed to and so goes
// with the next drive export, is written back into the screen.
class TDlgProtocolSetLight : public TDlgProtocolBase
{
    Q_OBJECT

public:
    explicit TDlgProtocolSetLight(QWidget *parent = nullptr);
    ~TDlgProtocolSetLight() override;

    void SetMonitorInfo(TMonitorInfo *screen);
    const TMonitorInfo &WorkingCopy() const { return *m_copy; }
    void btnOKClick();

protected:
    void SetControlsEnabled(bool enabled) override;
    void CommandSucceeded(int command, const TProtocolResult &result) override;
    void CommandFailed(int command, const TProtocolResult &result) override;

private:
    void CopyBrightnessToScreen();

    TMonitorInfo *m_screen = nullptr;
    std::unique_ptr<TMonitorInfo> m_copy;
    QRadioButton *m_optAuto;
    QRadioButton *m_optManual;
    QSlider *m_tbLightValue;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};
