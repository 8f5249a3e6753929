#pragma once

#include "uDialogProtocolBase.h"

class QLabel;
class QPushButton;

// Asks the card for its model, version and serial number as soon as it is shown; the
// serial number becomes the screen's device id unless the screen goes through GPRS.
class TDlgProtocolQueryModel : public TDlgProtocolBase
{
    Q_OBJECT

public:
    explicit TDlgProtocolQueryModel(QWidget *parent = nullptr);

    void SetMonitorInfo(TMonitorInfo *screen);

protected:
    void showEvent(QShowEvent *event) override;
    void SetControlsEnabled(bool enabled) override;
    void CommandSucceeded(int command, const TProtocolResult &result) override;
    void CommandFailed(int command, const TProtocolResult &result) override;

private:
    TMonitorInfo *m_screen = nullptr;
    bool m_asked = false;
    QLabel *m_txtModel;
    QLabel *m_txtVersion;
    QLabel *m_txtSerial;
    QPushButton *m_btnOK;
};
