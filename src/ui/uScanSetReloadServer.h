#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The main program's end of the scan-setup wizard's reload request: a local server in the
// user's private runtime folder, reachable by this user only. A client sends one request
// line; the server runs the reload and answers whether it worked. Anything else, or more
// than a line, closes the connection without a reload.
class TScanSetReloadServer : public QObject
{
    Q_OBJECT

public:
    // reload answers whether the user scan sets could be loaded again.
    explicit TScanSetReloadServer(std::function<bool()> reload, QObject *parent = nullptr);
    ~TScanSetReloadServer() override;

    // Listens under the name for this process; false (and logged) when it cannot.
    bool Listen();
    bool IsListening() const;
    // The name the wizard is given as its argument.
    QString ServerName() const { return m_name; }

    // Removes the sockets that runs of the editor which no longer run left in the runtime
    // folder; answers how many.
    static int RemoveServersOfEndedRuns();

private:
    void Accept();
    void Read(QLocalSocket *socket);

    std::function<bool()> m_reload;
    QLocalServer *m_server;
    QString m_name;
};
