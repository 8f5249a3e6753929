#pragma once

#include "uColonyPostBinaryFilesInfo.h"
#include "manager/uExchangeWorker.h"

#include <QObject>
#include <QString>

class ProtocolManager;

// Sends one terminal's record over the record's transport (GPRS to the terminal) on a
// worker thread of its own, through the same upload as the single send: the screen-
// parameter file, then the content sequence (display off, clear, every member, save,
// display on).
// Reports the terminal's status as it goes, queued to the thread that made the object:
// Sending, then exactly one of Success (everything reached the card), Offline (the
// screen-parameter file got no answer), ConnectFail (the data centre could not be
// reached; ConnectionFailed comes first) or ScreenParamFail (the content failed); Ended
// always comes last. The record must outlive the worker; destroying the object cancels the
// exchange in progress and waits for the worker.
class TSendFileThread : public QObject
{
    Q_OBJECT

public:
    enum TStatus : int {
        fsSending = 0,
        fsSuccess,
        fsOffline,
        fsConnectFail,
        fsScreenParamFail
    };

    explicit TSendFileThread(const TColonyPostBinaryFilesInfo &post, QObject *parent = nullptr);
    ~TSendFileThread() override;

    void Start();
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_worker.SetTimeoutUnitMs(ms); }

Q_SIGNALS:
    void Status(const QString &id, int status);
    void ConnectionFailed();
    void Ended();

private:
    void Execute();
    int Send(ProtocolManager &manager);

    const TColonyPostBinaryFilesInfo &m_post;
    TExchangeWorker m_worker;
};
