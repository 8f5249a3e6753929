#include "uDialogProtocolBase.h"

#include "services/uEditorServices.h"
#include "uMonitorInfo.h"
#include "uSendProtocolHelper.h"
#include "config/uSystemConfigHandler.h"

TDlgProtocolBase::TDlgProtocolBase(QWidget *parent, bool postsCloseStatus)
    : QDialog(parent), m_postsCloseStatus(postsCloseStatus)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
}

TDlgProtocolBase::~TDlgProtocolBase() = default;

void TDlgProtocolBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_helper)
        m_idle = true;
}

void TDlgProtocolBase::RunCommand(int command, const TMonitorInfo &screen)
{
    if (!m_idle)
        return;
    SetControlsEnabled(false);
    m_idle = false;
    TSystemConfigHandler::PostStatus(scProtocolTestStart);
    m_helper = std::make_unique<SendProtocolHelper>(command, TScreenSnapshot::Take(screen));
    m_helper->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_helper.get(), &SendProtocolHelper::Completed, this, &TDlgProtocolBase::HandleResult);
    m_helper->Start();
}

void TDlgProtocolBase::HandleResult(int command, const TProtocolResult &result)
{
    // The worker's last act was this report: it ends at once.
    m_helper.reset();
    SetControlsEnabled(true);
    m_idle = true;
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
    if (!m_idle)
        return;
    if (m_postsCloseStatus)
        TSystemConfigHandler::PostStatus(scNone);
    QDialog::done(result);
}
