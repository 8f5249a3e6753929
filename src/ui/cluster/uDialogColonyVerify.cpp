/*
 * Logs in to the cluster server. Each show event fills the fields from the configuration, and the
 * OK button runs Login, which checks the input, writes it back to the configuration and sends the
 * login request. The base class disables the form while the request runs and hands the answer to
 * HandleAnswer. Only a result of '0' closes the dialog as accepted; otherwise it stays open for
 * another try.
 */
#include "uDialogColonyVerify.h"

#include "cluster/uClusterPassword.h"
#include "colony/uColonyAnswer.h"
#include "config/uSystemConfigHandler.h"
#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"
#include "services/uEditorServices.h"
#include "uBuiltInPictures.h"
#include "uProtocolResult.h"
#include "manager/uSendProtocolHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogWidgets;

TDlgColonyVerify::TDlgColonyVerify(QWidget *parent) : TDlgColonyServer(parent)
{
    setObjectName(QStringLiteral("DlgColonyVerify"));
    setWindowTitle(QStringLiteral("登录验证"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImageLogin"));
    picture->setPixmap(TBuiltInPictures::Icon(QStringLiteral("集"), qRgb(0x2E, 0x6D, 0xB4), 48).pixmap(48, 48));
    m_edtPassword = new QLineEdit(this);
    m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_edtServerIp = new QLineEdit(this);
    m_edtServerIp->setObjectName(QStringLiteral("edtServerIp"));
    m_edtPort = new QSpinBox(this);
    m_edtPort->setObjectName(QStringLiteral("edtPort"));
    // The spin box forces a value into this range, so a configured port of 70000 would show as
    // 65535.
    m_edtPort->setRange(0, 65535);
    m_btnOK = Button(QStringLiteral("确定"), this, "btnOK");
    m_btnOK->setDefault(true);
    QPushButton *cancel = Button(QStringLiteral("取消"), this, "btnCancel");

    auto *grid = new QGridLayout;
    grid->addWidget(Label(QStringLiteral("密码"), this, "LabelPassword"), 0, 0);
    grid->addWidget(m_edtPassword, 0, 1);
    grid->addWidget(Label(QStringLiteral("服务器"), this, "LabelServerIp"), 1, 0);
    grid->addWidget(m_edtServerIp, 1, 1);
    grid->addWidget(Label(QStringLiteral("端口"), this, "LabelPort"), 2, 0);
    grid->addWidget(m_edtPort, 2, 1);
    grid->setColumnMinimumWidth(1, 200);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ButtonRow({m_btnOK, cancel}));

    // The button runs Login and does not accept the dialog itself, because whether it may close is
    // known only when the server has answered.
    connect(m_btnOK, &QPushButton::clicked, this, &TDlgColonyVerify::Login);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogTexts::Translate(this);
}

// Without a configuration the fields keep what they hold. With one, text that was typed but not
// yet sent is replaced when the dialog is shown again.
void TDlgColonyVerify::showEvent(QShowEvent *event)
{
    TDlgColonyServer::showEvent(event);
    if (const TSystemConfigHandler *config = TSystemConfigHandler::Global()) {
        const ColonyClientInfo client = config->ColonyClient();
        m_edtPassword->setText(client.Password);
        m_edtServerIp->setText(client.Ip);
        m_edtPort->setValue(client.Port);
    }
}

// Checks the password first and then the address, stopping at the first fault with a message and
// with nothing stored or sent. A call while a command is still running is ignored.
void TDlgColonyVerify::Login()
{
    if (!Idle())
        return;
    // Spaces around the password are cut off before the checks, so one made only of spaces counts
    // as empty, and the trimmed form is the one stored and sent.
    const QString password = m_edtPassword->text().trimmed();
    if (password.isEmpty()) {
        Warn(QStringLiteral("Comm.PromptColonyVetifyNullPassword"), QStringLiteral("服务器密码不能为空！"));
        return;
    }
    // A separator in the password would change the fields the server reads.
    if (!TClusterPassword::IsAcceptable(password)) {
        Warn(QStringLiteral("Comm.PromptColonyInvalidPassword"),
             QStringLiteral("密码只能使用英文字母、数字和符号，不能含有逗号和分号。"));
        return;
    }
    const QString address = m_edtServerIp->text().trimmed();
    if (address.isEmpty()) {
        Warn(QStringLiteral("Comm.PromptColonyVetifyNullIp"), QStringLiteral("服务器地址不能为空！"));
        return;
    }
    TSystemConfigHandler *config = TSystemConfigHandler::Global();
    // Starting from the configured record keeps its fields that this form does not show; only the
    // address, port and password are replaced.
    ColonyClientInfo client = config ? config->ColonyClient() : ColonyClientInfo();
    client.Ip = address;
    client.Port = m_edtPort->value();
    client.Password = password;
    // The values are stored before the answer is known, so after a refused login the next show
    // event brings back what was last tried. Without a configuration the request is still sent.
    if (config)
        config->SetColonyClient(client);
    TSystemConfigHandler::PostStatus(scColonyServerConnecting);
    Request(SendProtocolHelper::spcColonyLogin, client);
}

// Runs with the controls enabled again, so after a warning the user can correct the fields and
// press OK once more.
void TDlgColonyVerify::HandleAnswer(int command, const TProtocolResult &result)
{
    if (command != SendProtocolHelper::spcColonyLogin)
        return;
    switch (TColonyAnswer::ResultOf(result.Data).unicode()) {
    case u'0':
        accept();
        break;
    case u'1':
        Warn(QStringLiteral("Comm.ColonyVetifyInvalidPassword"), QStringLiteral("密码不正确。"));
        break;
    case u'2':
        Warn(QStringLiteral("Comm.ColonyVetiryServerError"), QStringLiteral("服务器处理失败。"));
        break;
    default:
        break; // no result field: nothing to say
    }
}
