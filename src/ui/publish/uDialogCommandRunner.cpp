#include "uDialogCommandRunner.h"

#include "manager/uSendProtocolHelper.h"

TDlgCommandRunner::TDlgCommandRunner(QWidget *parent) : QDialog(parent) {}

TDlgCommandRunner::~TDlgCommandRunner() = default;

void TDlgCommandRunner::done(int result)
{
    // Neither Esc, the cancel button nor the close box end the dialog during a command.
    if (m_idle)
        QDialog::done(result);
}

void TDlgCommandRunner::StartCommand(std::unique_ptr<SendProtocolHelper> helper)
{
    m_idle = false;
    m_helper = std::move(helper);
    m_helper->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_helper.get(), &SendProtocolHelper::Completed, this, &TDlgCommandRunner::HandleCompleted);
    m_helper->Start();
}

void TDlgCommandRunner::HandleCompleted(int command, const TProtocolResult &result)
{
    // The worker's last act was this report: it ends at once.
    m_helper.reset();
    m_idle = true;
    CommandEnded(command, result);
}
