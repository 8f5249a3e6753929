#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// How the scan-setup wizard tells the main program that it saved a user scan set. The main
// program listens on a local server with user-only access, named by ServerName, and passes
// that name to the wizard as its one argument. The wizard connects, writes one Request line
// and waits for one answer line: AnswerDone once the user scan sets are reloaded,
// AnswerFailed when they could not be.
namespace ScanSetReloadChannel {

inline constexpr char Request[] = "RELOAD_USER_SCANSETS\n";
inline constexpr char AnswerDone[] = "DONE\n";
inline constexpr char AnswerFailed[] = "FAILED\n";
inline constexpr char NamePrefix[] = "pavix-scansets-";
// How long the wizard waits for the answer.
inline constexpr int AnswerTimeoutMs = 10000;

// The user's private runtime folder, where the servers' sockets are.
inline QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

// The server of the main program with this process id: a socket in that folder.
inline QString ServerName(qint64 processId)
{
    return QDir(Folder()).filePath(QLatin1String(NamePrefix) + QString::number(processId));
}

// Whether an argument names such a server; the wizard talks to no other socket.
inline bool IsServerName(const QString &name)
{
    const QFileInfo info(name);
    return info.isAbsolute() && info.fileName().startsWith(QLatin1String(NamePrefix))
           && QDir::cleanPath(info.absolutePath())
                  == QDir::cleanPath(Folder());
}

} // namespace ScanSetReloadChannel
