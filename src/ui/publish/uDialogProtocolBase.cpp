/*
 * Brackets a card command with status posts and locked controls. RunCommand disables the controls
 * and starts the helper; CommandEnded enables them again, posts the outcome and then calls the
 * derived dialog's success or failure step.
 */
#include "uDialogProtocolBase.h"

#include "services/uEditorServices.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"
#include "config/uSystemConfigHandler.h"

TDlgProtocolBase::TDlgProtocolBase(QWidget *parent, bool postsCloseStatus)
    : TDlgCommandRunner(parent), m_postsCloseStatus(postsCloseStatus)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
}

void TDlgProtocolBase::RunCommand(int command, const TMonitorInfo &screen)
{
    // A request made while another command runs is dropped without a status post.
    if (!Idle())
        return;
    SetControlsEnabled(false);
    TSystemConfigHandler::PostStatus(scProtocolTestStart);
    StartCommand(std::make_unique<SendProtocolHelper>(command, TScreenSnapshot::Take(screen)));
}

void TDlgProtocolBase::CommandEnded(int command, const TProtocolResult &result)
{
    SetControlsEnabled(true);
    if (result.Succeeded()) {
        TSystemConfigHandler::PostStatus(scProtocolSuccess);
        CommandSucceeded(command, result);
    } else {
        TSystemConfigHandler::PostStatus(scProtocolFail);
        CommandFailed(command, result);
    }
}

void TDlgProtocolBase::done(int result)
{
    // Closing during a running command posts no scNone, so the last status stays.
    if (Idle() && m_postsCloseStatus)
        TSystemConfigHandler::PostStatus(scNone);
    TDlgCommandRunner::done(result);
}
