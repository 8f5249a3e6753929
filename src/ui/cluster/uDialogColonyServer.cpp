/*
 * Carries one request to the cluster server from start to answer. Request disables the form and
 * starts the worker command; CommandEnded enables the form again, posts the outcome as a status,
 * and then either warns about the failed connection or passes the result to the derived dialog's
 * HandleAnswer.
 */
#include "uDialogColonyServer.h"

#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "publish/uDialogTexts.h"
#include "services/uEditorServices.h"
#include "manager/uSendProtocolHelper.h"

#include <QWidget>

TDlgColonyServer::TDlgColonyServer(QWidget *parent) : TDlgCommandRunner(parent) {}

void TDlgColonyServer::SetControlsEnabled(bool value)
{
    // Only direct children are switched. A control deeper down that was disabled on its own
    // account stays disabled when its panel is enabled again.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(value);
}

void TDlgColonyServer::Request(int command, const ColonyClientInfo &server)
{
    SetControlsEnabled(false);
    SendProtocolHelper::TArguments arguments;
    arguments.Colony = server;
    StartCommand(std::make_unique<SendProtocolHelper>(command, std::nullopt, arguments));
}

void TDlgColonyServer::CommandEnded(int command, const TProtocolResult &result)
{
    // Usable again before the answer is read: an accepted login closes the dialog.
    SetControlsEnabled(true);
    if (!result.Succeeded()) {
        TSystemConfigHandler::PostStatus(scColonyServerFailed);
        Warn(QStringLiteral("Comm.ConnectColonyServerFail"), QStringLiteral("连接集群服务器失败。"));
        return;
    }
    TSystemConfigHandler::PostStatus(scColonyServerConnected);
    // The derived dialogs compare against plain command numbers, so only the low byte goes on:
    // 0x10B would arrive as 0x0B.
    HandleAnswer(command & 0xFF, result);
}

void TDlgColonyServer::Warn(const QString &key, const QString &def)
{
    ShowWarning(this, DialogTexts::Comm(key, def), windowTitle());
}
