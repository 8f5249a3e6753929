/*
 * Lets the user edit the program-wide GPRS settings. Showing the dialog copies the global settings
 * into the controls, and closing it with OK checks the login, copies the controls back into the
 * global settings and passes them to the configuration for saving. Any other way of closing writes
 * nothing. The hidden controls take part in both copies, which is how their values survive an edit
 * of the address or port.
 */
#include "uDialogGprsColonySetting.h"

#include "cluster/uClusterPassword.h"
#include "cluster/uGprsColonySettingsInfo.h"
#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogWidgets;

TDlgGprsColonySetting::TDlgGprsColonySetting(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgGprsColonySetting"));
    setWindowTitle(QStringLiteral("GPRS集群配置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_edtGprsServerIp = new QLineEdit(this);
    m_edtGprsServerIp->setObjectName(QStringLiteral("edtGprsServerIp"));
    m_edtGprsServerIp->setMinimumWidth(200);
    m_edtGprsServerPort = new QSpinBox(this);
    m_edtGprsServerPort->setObjectName(QStringLiteral("edtGprsServerPort"));
    // The full range of a port number. The spin box clamps what it is given, so a stored 70000
    // would appear as 65535 and be saved as that on OK.
    m_edtGprsServerPort->setRange(0, 65535);
    m_chkEnableAutoFillScreen = new QCheckBox(QStringLiteral("开启子屏自适应主屏"), this);
    m_chkEnableAutoFillScreen->setObjectName(QStringLiteral("chkEnableAutoFillScreen"));
    // Hidden rather than left out: showEvent and done still carry the setting through this box.
    m_chkEnableAutoFillScreen->hide();
    m_chkEnableAuthen = new QCheckBox(QStringLiteral("开启权限验证"), this);
    m_chkEnableAuthen->setObjectName(QStringLiteral("chkEnableAuthen"));
    m_chkEnableAuthen->hide();
    m_panelAuthen = new QWidget(this);
    m_panelAuthen->setObjectName(QStringLiteral("PanelAuthen"));
    m_edtGprsAccount = new QLineEdit(m_panelAuthen);
    m_edtGprsAccount->setObjectName(QStringLiteral("edtGprsAccount"));
    m_edtGprsPassword = new QLineEdit(m_panelAuthen);
    m_edtGprsPassword->setObjectName(QStringLiteral("edtGprsPassword"));
    m_edtGprsPassword->setEchoMode(QLineEdit::Password);
    auto *authen = new QFormLayout(m_panelAuthen);
    authen->addRow(Label(QStringLiteral("账号"), m_panelAuthen, "LabelGprsAccount"), m_edtGprsAccount);
    authen->addRow(Label(QStringLiteral("密码"), m_panelAuthen, "LabelGprsPassword"), m_edtGprsPassword);
    m_panelAuthen->hide();

    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("服务器IP："), this, "LabelGprsServerIp"), m_edtGprsServerIp);
    form->addRow(Label(QStringLiteral("端口："), this, "LabelGprsServerPort"), m_edtGprsServerPort);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_chkEnableAutoFillScreen);
    layout->addWidget(m_chkEnableAuthen);
    layout->addWidget(m_panelAuthen);
    layout->addLayout(AcceptRejectRow(this));

    connect(m_chkEnableAuthen, &QCheckBox::toggled, this, &TDlgGprsColonySetting::chkEnableAuthenClick);
    // Comes last, when all the controls it may have to translate exist.
    DialogTexts::Translate(this);
}

// Refills the controls on showing, so edits dropped by an earlier Cancel do not come back when the
// same dialog is opened again.
void TDlgGprsColonySetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const GprsColonySettingsInfo settings = GprsColonySettingsInfo::Global();
    m_edtGprsServerIp->setText(settings.Ip);
    m_edtGprsServerPort->setValue(settings.Port);
    m_chkEnableAutoFillScreen->setChecked(settings.EnableAutoFillScreen);
    m_chkEnableAuthen->setChecked(settings.EnableAuthen);
    m_edtGprsAccount->setText(settings.Account);
    m_edtGprsPassword->setText(settings.Password);
    // The toggled signal comes only when the state changes. If the box was unchecked and the
    // setting is off, no signal is sent, so the login fields are brought into line here.
    chkEnableAuthenClick();
}

void TDlgGprsColonySetting::chkEnableAuthenClick()
{
    m_edtGprsAccount->setEnabled(m_chkEnableAuthen->isChecked());
    m_edtGprsPassword->setEnabled(m_chkEnableAuthen->isChecked());
}

// Both OK and Cancel pass through here. Returning without calling the base class keeps the dialog
// open, and the login is checked before anything is stored, so a refused login leaves the settings
// whole.
void TDlgGprsColonySetting::done(int result)
{
    if (result == QDialog::Accepted) {
        // The login goes to the data centre as a C string.
        if (!TClusterPassword::IsAcceptable(m_edtGprsAccount->text())
            || !TClusterPassword::IsAcceptable(m_edtGprsPassword->text())) {
            ShowWarning(this,
                        DialogTexts::Comm(QStringLiteral("Comm.PromptColonyInvalidPassword"),
                                          QStringLiteral("密码只能使用英文字母、数字和符号，不能含有逗号和分号。")),
                        windowTitle());
            return;
        }
        // Starting from the present settings keeps any field that has no control here.
        GprsColonySettingsInfo settings = GprsColonySettingsInfo::Global();
        // Blanks around the address are dropped, but the account and password are stored exactly
        // as typed.
        settings.Ip = m_edtGprsServerIp->text().trimmed();
        settings.Port = m_edtGprsServerPort->value();
        settings.EnableAutoFillScreen = m_chkEnableAutoFillScreen->isChecked();
        settings.EnableAuthen = m_chkEnableAuthen->isChecked();
        settings.Account = m_edtGprsAccount->text();
        settings.Password = m_edtGprsPassword->text();
        // The running program takes the new values even when there is no configuration to save
        // them.
        GprsColonySettingsInfo::SetGlobal(settings);
        if (TSystemConfigHandler *config = TSystemConfigHandler::Global())
            config->SaveGprsColonySettings(settings);
    }
    QDialog::done(result);
}
