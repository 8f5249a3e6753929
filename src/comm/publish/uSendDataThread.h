#pragma once

#include "manager/uExchangeWorker.h"
#include "uScreenFilesSource.h"
#include "manager/uSendProtocolHelper.h"

#include <QObject>
#include <QString>

// What one send job needs, copied from the screen on the interface thread.
struct TSendJob
{
    TScreenSnapshot Comm;
    TScreenFilesSource Files;
    // The screen's card record before the query; the card's answer replaces both before
    // anything is built.
    QString CardModel;
    qint64 StorageSize = 0;

    static TSendJob Take(const TLedFactory &screen, const TSystemConfigHandler &config);
};

// The send job on a worker thread of its own: asks the card who it is, checks its version,
// builds and sends the screen-parameter file, the scan-parameter file of a user scan set
// and the content, and reports every step. Signals are queued to the thread that made the
// object: the log lines, the upload progress, the card's reply (to apply to the screen),
// then NotBusy and Ended, always, whatever happened. Destroying the object cancels the
// exchange in progress and waits for the worker.
class TSendDataThread : public QObject
{
    Q_OBJECT

public:
    explicit TSendDataThread(TSendJob job, QObject *parent = nullptr);
    ~TSendDataThread() override;

    void Start();
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_worker.SetTimeoutUnitMs(ms); }
    // Waits until the worker has ended; after Ended the content holds the card file names
    // the build assigned.
    void Wait();
    const TCardScreen &Content() const { return m_job.Files.Content; }
    bool ContentBuilt() const { return m_contentBuilt; }
    // Whether the card's display was last told on (1) or off (0).
    quint8 OpenScreen() const { return m_job.Comm.OpenScreen; }

Q_SIGNALS:
    void Log(const QString &text);
    void Progress(int packet, int count, qint64 remaining);
    void CardQueried(const TProtocolResult &result);
    void NotBusy();
    void Ended(bool failed);

private:
    void Run();
    bool SendScreen(ProtocolManager &manager);
    bool SendFailed(const TProtocolResult &result);
    // The model the card's answer names, else (none, or one the table does not know) the
    // screen's record.
    QString CardModelOf(const QString &reported);

    TSendJob m_job;
    bool m_contentBuilt = false;
    TExchangeWorker m_worker;
};

// Texts of the send job, from the "Messages" section of the language file.
namespace SendTexts {
QString Text(const char *key, const char16_t *def);
QString Format(const char *key, const char16_t *def, const QString &argument);
} // namespace SendTexts
