#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// The settings of the GPRS data centre, written to gcsettings.xml when the dialog closes
// with OK. The account, password and the screen-fitting switch are kept but not offered.
class TDlgGprsColonySetting : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgGprsColonySetting(QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chkEnableAuthenClick();

    QLineEdit *m_edtGprsServerIp;
    QSpinBox *m_edtGprsServerPort;
    QCheckBox *m_chkEnableAutoFillScreen;
    QCheckBox *m_chkEnableAuthen;
    QWidget *m_panelAuthen;
    QLineEdit *m_edtGprsAccount;
    QLineEdit *m_edtGprsPassword;
};
