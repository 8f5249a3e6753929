#pragma once

#include "uDialogProtocolBase.h"

#include <memory>

class QCheckBox;
class QFrame;
class QPushButton;
class QTimeEdit;

// Switches the card's display on or off at once, or sends it a daily switch-on and
// switch-off time. Works on a copy of the screen and writes the schedule back into the
// screen after each success; a failure with timed switching on marks the schedule for the
// next drive export.
class TDlgProtocolOnOff : public TDlgProtocolBase
{
    Q_OBJECT

public:
    explicit TDlgProtocolOnOff(QWidget *parent = nullptr);
    ~TDlgProtocolOnOff() override;

    void SetMonitorInfo(TMonitorInfo *screen);
    const TMonitorInfo &WorkingCopy() const { return *m_copy; }
    void chkAutoOnOffClick();
    void ApplySchedule();
    void btnOnClick();
    void btnOffClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    void SetControlsEnabled(bool enabled) override;
    void CommandSucceeded(int command, const TProtocolResult &result) override;
    void CommandFailed(int command, const TProtocolResult &result) override;

private:
    void SwitchScreen(bool on);

    TMonitorInfo *m_screen = nullptr;
    std::unique_ptr<TMonitorInfo> m_copy;
    QFrame *m_panelOnOff;
    QFrame *m_panelTimes;
    QPushButton *m_btnOn;
    QPushButton *m_btnOff;
    QCheckBox *m_chkAutoOnOff;
    QTimeEdit *m_tmOn;
    QTimeEdit *m_tmOff;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};
