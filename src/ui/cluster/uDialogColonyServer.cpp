#include "uDialogColonyServer.h"

#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "publish/uDialogTexts.h"
#include "services/uEditorServices.h"
#include "uSendProtocolHelper.h"

#include <QWidget>

TDlgColonyServer::TDlgColonyServer(QWidget *parent) : QDialog(parent) {}

TDlgColonyServer::~TDlgColonyServer() = default;

void TDlgColonyServer::done(int result)
{
    // Neither Esc, the cancel button nor the close box end the dialog during an exchange.
    if (m_idle)
        QDialog::done(result);
}

void TDlgColonyServer::SetControlsEnabled(bool value)
{
    m_idle = value;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(value);
}

void TDlgColonyServer::Request(int command, const ColonyClientInfo &server)
{
    SetControlsEnabled(false);
    SendProtocolHelper::TArguments arguments;
    arguments.Colony = server;
    m_helper = std::make_unique<SendProtocolHelper>(command, std::nullopt, arguments);
    m_helper->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_helper.get(), &SendProtocolHelper::Completed, this, &TDlgColonyServer::HandleReply);
    m_helper->Start();
}

void TDlgColonyServer::HandleReply(int command, const TProtocolResult &result)
{
    // The worker's last act was this report: it ends at once.
    m_helper.reset();
    // Usable again before the answer is read: an accepted login closes the dialog.
    SetControlsEnabled(true);
    if (!result.Succeeded()) {
        TSystemConfigHandler::PostStatus(scColonyServerFailed);
        Warn(QStringLiteral("Comm.ConnectColonyServerFail"), QStringLiteral("连接集群服务器失败。"));
        return;
    }
    TSystemConfigHandler::PostStatus(scColonyServerConnected);
    HandleAnswer(command & 0xFF, result);
}

void TDlgColonyServer::Warn(const QString &key, const QString &def)
{
    ShowWarning(this, DialogTexts::Comm(key, def), windowTitle());
}
