#pragma once

#include <QDialog>

#include <memory>

class SendProtocolHelper;
class TMonitorInfo;
struct TProtocolResult;

// What the small card-command dialogs share: one command at a time on a command worker,
// the controls disabled and closing refused while it runs, status codes to the main
// window (1 at the start, 4 after success, 5 after failure, 0 when the dialog closes), and
// the outcome handled back on the interface thread.
class TDlgProtocolBase : public QDialog
{
    Q_OBJECT

public:
    bool Idle() const { return m_idle; }
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    void done(int result) override;

protected:
    explicit TDlgProtocolBase(QWidget *parent, bool postsCloseStatus = true);
    ~TDlgProtocolBase() override;

    // Runs a numbered command on what the screen holds now.
    void RunCommand(int command, const TMonitorInfo &screen);
    virtual void SetControlsEnabled(bool enabled) = 0;
    // The dialog's own steps; the controls are enabled again before they run.
    virtual void CommandSucceeded(int command, const TProtocolResult &result) = 0;
    virtual void CommandFailed(int command, const TProtocolResult &result) = 0;
    void showEvent(QShowEvent *event) override;

private:
    void HandleResult(int command, const TProtocolResult &result);

    bool m_idle = true;
    bool m_postsCloseStatus;
    int m_timeoutUnitMs = 1000;
    std::unique_ptr<SendProtocolHelper> m_helper;
};
