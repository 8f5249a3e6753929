#include "uScanSetReloadServer.h"

#include "uLogHandler.h"
#include "config/uScanSetReloadChannel.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

// A request is one short line; a client that sends more is not the wizard.
constexpr qsizetype kMaxRequest = 64;
constexpr int kRequestTimeoutMs = 5000;

} // namespace

TScanSetReloadServer::TScanSetReloadServer(std::function<bool()> reload, QObject *parent)
    : QObject(parent), m_reload(std::move(reload)), m_server(new QLocalServer(this)),
      m_name(ScanSetReloadChannel::ServerName(QCoreApplication::applicationPid()))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TScanSetReloadServer::Accept);
}

TScanSetReloadServer::~TScanSetReloadServer() = default;

bool TScanSetReloadServer::Listen()
{
    if (m_server->isListening())
        return true;
    // A socket left by an earlier run of this process id is ours to replace.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name)) {
        TLogHandler::Log(QStringLiteral("Scan-set reload server not started: %1").arg(m_server->errorString()));
        return false;
    }
    return true;
}

bool TScanSetReloadServer::IsListening() const
{
    return m_server->isListening();
}

void TScanSetReloadServer::Accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void TScanSetReloadServer::Read(QLocalSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    QByteArray pending = socket->property("pending").toByteArray() + socket->read(kMaxRequest + 1);
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) {
        if (pending.size() > kMaxRequest)
            socket->abort();
        else
            socket->setProperty("pending", pending);
        return;
    }
    socket->setProperty("answered", true);
    if (pending.left(end + 1) != ScanSetReloadChannel::Request || pending.size() > end + 1) {
        TLogHandler::Log(QStringLiteral("Scan-set reload server: a request it does not know"));
        socket->abort();
        return;
    }
    const bool done = m_reload && m_reload();
    socket->write(done ? ScanSetReloadChannel::AnswerDone : ScanSetReloadChannel::AnswerFailed);
    socket->flush();
    socket->disconnectFromServer();
}
