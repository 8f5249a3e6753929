/*
 * Carries one request at a time over a local socket and turns every outcome into a single Finished
 * signal. Notify connects, the connected handler writes the request and OnReadyRead collects the
 * answer. Answer, socket error and timeout all end in Finish, where m_busy lets only the first of
 * them through.
 */
#include "uScanSetReloadClient.h"

#include "uLogHandler.h"
#include "config/uScanSetReloadChannel.h"

TScanSetReloadClient::TScanSetReloadClient(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(ScanSetReloadChannel::AnswerTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        TLogHandler::Log(QStringLiteral("主程序没有应答重新载入扫描方式的请求"));
        Finish(false);
    });
    connect(&m_socket, &QLocalSocket::connected, this,
            [this] { m_socket.write(ScanSetReloadChannel::Request); });
    connect(&m_socket, &QLocalSocket::readyRead, this, &TScanSetReloadClient::OnReadyRead);
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        // An answer followed by the server closing the connection still counts.
        if (m_busy && m_socket.bytesAvailable() > 0)
            OnReadyRead();
        if (!m_busy)
            return;
        TLogHandler::Log(QStringLiteral("无法通知主程序重新载入扫描方式: %1").arg(m_socket.errorString()));
        Finish(false);
    });
}

void TScanSetReloadClient::Notify(const QString &serverName)
{
    if (m_busy)
        return;
    if (!ScanSetReloadChannel::IsServerName(serverName)) {
        TLogHandler::Log(QStringLiteral("不是主程序的服务名，不发送重新载入请求: %1").arg(serverName));
        // Queued so that Finished never arrives while the caller is still inside Notify.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT Finished(false); }, Qt::QueuedConnection);
        return;
    }
    m_busy = true;
    m_answer.clear();
    m_timeout.start();
    m_socket.connectToServer(serverName);
}

void TScanSetReloadClient::OnReadyRead()
{
    // An answer may come in pieces, so they are gathered up to the first newline. The comparison
    // includes that newline, and more than 64 bytes without one count as failure.
    m_answer.append(m_socket.readAll());
    const qsizetype end = m_answer.indexOf('\n');
    if (end < 0) {
        if (m_answer.size() > 64)
            Finish(false);
        return;
    }
    Finish(m_answer.left(end + 1) == ScanSetReloadChannel::AnswerDone);
}

void TScanSetReloadClient::Finish(bool done)
{
    if (!m_busy)
        return;
    // Cleared before abort(), so that socket signals raised by closing find nothing left to
    // finish.
    m_busy = false;
    m_timeout.stop();
    m_socket.abort();
    Q_EMIT Finished(done);
}
