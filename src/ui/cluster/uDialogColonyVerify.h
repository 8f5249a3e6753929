#pragma once

#include "uDialogColonyServer.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

// The login to the network cluster server: password, address and port, sent as a login
// request; the dialog ends with Accepted only when the server accepted the password. The
// values go into the configuration in memory; the caller saves them after the login.
class TDlgColonyVerify : public TDlgColonyServer
{
    Q_OBJECT

public:
    explicit TDlgColonyVerify(QWidget *parent = nullptr);

    void Login();

protected:
    void showEvent(QShowEvent *event) override;
    void HandleAnswer(int command, const TProtocolResult &result) override;

private:
    QLineEdit *m_edtPassword;
    QLineEdit *m_edtServerIp;
    QSpinBox *m_edtPort;
    QPushButton *m_btnOK;
};
