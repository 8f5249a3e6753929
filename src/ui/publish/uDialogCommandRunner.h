#pragma once

#include <QDialog>

#include <memory>

class SendProtocolHelper;
struct TProtocolResult;

// A dialog that runs one numbered command at a time on a command worker: closing is
// refused while it runs, and the outcome is handled back on the interface thread.
class TDlgCommandRunner : public QDialog
{
    Q_OBJECT

public:
    bool Idle() const { return m_idle; }
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    void done(int result) override;

protected:
    explicit TDlgCommandRunner(QWidget *parent);
    ~TDlgCommandRunner() override;

    // Starts the command; Idle is false until its outcome has been handled.
    void StartCommand(std::unique_ptr<SendProtocolHelper> helper);
    // The outcome; the worker has ended and Idle is true again.
    virtual void CommandEnded(int command, const TProtocolResult &result) = 0;

private:
    void HandleCompleted(int command, const TProtocolResult &result);

    bool m_idle = true;
    int m_timeoutUnitMs = 1000;
    std::unique_ptr<SendProtocolHelper> m_helper;
};
