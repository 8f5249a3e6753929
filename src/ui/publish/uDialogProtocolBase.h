#pragma once

#include "uDialogCommandRunner.h"

class TMonitorInfo;

// What the small card-command dialogs share: status codes to the main window (1 at the
// start, 4 after success, 5 after failure, 0 when the dialog closes) and the controls
// disabled while a command runs.
class TDlgProtocolBase : public TDlgCommandRunner
{
    Q_OBJECT

public:
    void done(int result) override;

protected:
    explicit TDlgProtocolBase(QWidget *parent, bool postsCloseStatus = true);

    // Runs a numbered command on what the screen holds now.
    void RunCommand(int command, const TMonitorInfo &screen);
    virtual void SetControlsEnabled(bool enabled) = 0;
    // The dialog's own steps; the controls are enabled again before they run.
    virtual void CommandSucceeded(int command, const TProtocolResult &result) = 0;
    virtual void CommandFailed(int command, const TProtocolResult &result) = 0;

private:
    void CommandEnded(int command, const TProtocolResult &result) override;

    bool m_postsCloseStatus;
};
