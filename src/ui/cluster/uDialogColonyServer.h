#pragma once

#include "cluster/uColonyClientInfo.h"
#include "publish/uDialogCommandRunner.h"

// What the two network-cluster dialogs share: one request to the cluster server at a time,
// every control of the form disabled while it runs, the status codes of the cluster server
// to the main window, and the answer handled on the interface thread.
class TDlgColonyServer : public TDlgCommandRunner
{
    Q_OBJECT

protected:
    explicit TDlgColonyServer(QWidget *parent);

    // Starts worker command 11 or 12 for the server.
    void Request(int command, const ColonyClientInfo &server);
    // Enables or disables every control placed on the form.
    void SetControlsEnabled(bool value);
    // An answer came (the transport's result is Success).
    virtual void HandleAnswer(int command, const TProtocolResult &result) = 0;
    void Warn(const QString &key, const QString &def);

private:
    void CommandEnded(int command, const TProtocolResult &result) override;
};
