#pragma once

#include "cluster/uColonyClientInfo.h"

#include <QDialog>

#include <memory>

class SendProtocolHelper;
struct TProtocolResult;

// What the two network-cluster dialogs share: one request to the cluster server at a time
// on a command worker, every control of the form disabled and closing refused while it
// runs, the status codes of the cluster server to the main window, and the answer handled
// on the interface thread.
class TDlgColonyServer : public QDialog
{
    Q_OBJECT

public:
    bool Idle() const { return m_idle; }
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    void done(int result) override;

protected:
    explicit TDlgColonyServer(QWidget *parent);
    ~TDlgColonyServer() override;

    // Starts worker command 11 or 12 for the server.
    void Request(int command, const ColonyClientInfo &server);
    // Stores the state in Idle and enables or disables every control placed on the form.
    void SetControlsEnabled(bool value);
    // An answer came (the transport's result is Success).
    virtual void HandleAnswer(int command, const TProtocolResult &result) = 0;
    void Warn(const QString &key, const QString &def);

private:
    void HandleReply(int command, const TProtocolResult &result);

    bool m_idle = true;
    int m_timeoutUnitMs = 1000;
    std::unique_ptr<SendProtocolHelper> m_helper;
};
