#pragma once

#include "uDialogProtocolBase.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;

// Sets the card's clock to the chosen date and time (or the computer's), then has the card
// keep its display parameters. A failure marks the clock to go with the next drive export.
class TDlgProtocolSetDateTime : public TDlgProtocolBase
{
    Q_OBJECT

public:
    explicit TDlgProtocolSetDateTime(QWidget *parent = nullptr);

    void SetMonitorInfo(TMonitorInfo *screen);
    void btnGetSystemTimeClick();
    void btnOKClick();

protected:
    void SetControlsEnabled(bool enabled) override;
    void CommandSucceeded(int command, const TProtocolResult &result) override;
    void CommandFailed(int command, const TProtocolResult &result) override;

private:
    TMonitorInfo *m_screen = nullptr;
    QDateEdit *m_dtDate;
    QTimeEdit *m_dtTime;
    QPushButton *m_btnGetSystemTime;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};
