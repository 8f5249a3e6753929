#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells the main program that a scan set was saved: one reload request on its local
// server, then the wait for its answer. The wait runs in the event loop, so the download
// and the window go on meanwhile.
class TScanSetReloadClient : public QObject
{
    Q_OBJECT

public:
    explicit TScanSetReloadClient(QObject *parent = nullptr);

    // Sends the request; Finished follows in any case, also for a name that is not the
    // main program's server.
    void Notify(const QString &serverName);
    void SetTimeout(int ms) { m_timeout.setInterval(ms); }

Q_SIGNALS:
    // done: the main program answered that it reloaded its scan sets.
    void Finished(bool done);

private:
    void OnReadyRead();
    void Finish(bool done);

    QLocalSocket m_socket;
    QTimer m_timeout;
    QByteArray m_answer;
    bool m_busy = false;
};
