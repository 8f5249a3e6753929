/*
 * Answers a reload request on a local socket by running the callback given at construction. Listen
 * clears the sockets of ended processes, then takes the name built from this process id. Accept
 * wires each connection to Read, which gathers bytes up to a newline, runs the callback at most
 * once per connection and writes the outcome. The bytes so far and the answered mark are
 * properties of the socket, so connections do not mix.
 */
#include "uScanSetReloadServer.h"

#include "uLogHandler.h"
#include "config/uScanSetReloadChannel.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>

namespace {

// A request is one short line; a client that sends more is not the wizard.
constexpr qsizetype kMaxRequest = 64;
constexpr int kRequestTimeoutMs = 5000;

// A process id of the digits that follow the name's prefix; 0 when they are not one.
qint64 ProcessOfServer(const QString &fileName)
{
    const QLatin1String prefix(ScanSetReloadChannel::NamePrefix);
    if (!fileName.startsWith(prefix))
        return 0;
    const QStringView digits = QStringView(fileName).mid(prefix.size());
    // Ten digits always fit a qint64, so the conversion below cannot overflow.
    if (digits.isEmpty() || digits.size() > 10)
        return 0;
    for (const QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9')
            return 0;
    return digits.toLongLong();
}

bool IsSocket(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool ProcessHasEnded(qint64 pid)
{
    // Signal 0 only tests for the process. ESRCH alone means it is gone; EPERM means it runs under
    // another user. The range check must precede the cast, which could turn 4294967297 into 1.
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

int TScanSetReloadServer::RemoveServersOfEndedRuns()
{
    const QString folder = ScanSetReloadChannel::Folder();
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    // Sockets are listed only with the System filter.
    QDirIterator entries(folder, QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const qint64 pid = ProcessOfServer(entries.fileName());
        if (pid != QCoreApplication::applicationPid() && ProcessHasEnded(pid) && IsSocket(path)
            && QFile::remove(path))
            ++removed;
    }
    return removed;
}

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
    // A run that was killed or crashed leaves its socket (a closed server removes its
    // own); those of runs that ended are cleared here, and a socket left by an earlier
    // run of this process id is ours to replace.
    RemoveServersOfEndedRuns();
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
        // The time runs from acceptance, not from the last byte; with the socket as context, the
        // timer is dropped if the socket is deleted first.
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        // Bytes that came before the connect above may raise no further readyRead.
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
        // The limit holds over all reads together: 40 bytes and then 30 without a newline make 70,
        // which is over 64.
        if (pending.size() > kMaxRequest)
            socket->abort();
        else
            socket->setProperty("pending", pending);
        return;
    }
    // Marked before the reload, so bytes arriving during or after it cannot start a second one.
    socket->setProperty("answered", true);
    if (pending.left(end + 1) != ScanSetReloadChannel::Request || pending.size() > end + 1) {
        TLogHandler::Log(QStringLiteral("Scan-set reload server: a request it does not know"));
        socket->abort();
        return;
    }
    const bool done = m_reload && m_reload();
    socket->write(done ? ScanSetReloadChannel::AnswerDone : ScanSetReloadChannel::AnswerFailed);
    socket->flush();
    // Closes once the answer is written; the disconnected signal then deletes the socket.
    socket->disconnectFromServer();
}
