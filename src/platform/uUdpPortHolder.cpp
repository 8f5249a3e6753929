#include "uUdpPortHolder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include <unistd.h>

namespace {

// The socket inodes bound to Port in one socket table: lines of
// "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...", the
// local address as hex address ":" hex port.
void CollectInodes(const QString &table, quint16 port, QSet<QString> &inodes)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    file.readLine(); // the heading
    while (!file.atEnd()) {
        const QStringList fields =
            QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 10)
            continue;
        const qsizetype colon = fields[1].lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint local = fields[1].mid(colon + 1).toUInt(&ok, 16);
        if (colon < 0 || !ok || local != port || fields[9] == QLatin1String("0"))
            continue;
        inodes.insert(fields[9]);
    }
}

// What a descriptor link says, unresolved ("socket:[1234]").
QString LinkText(const QString &path)
{
    char target[64];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length > 0 ? QString::fromLatin1(target, static_cast<qsizetype>(length)) : QString();
}

QString ProcessName(const QString &processFolder)
{
    QFile comm(processFolder + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.readAll()).trimmed();
}

} // namespace

std::optional<TUdpPortHolder> TUdpPortHolder::Find(quint16 port, const QString &procRoot)
{
    QSet<QString> inodes;
    CollectInodes(procRoot + QStringLiteral("/net/udp"), port, inodes);
    CollectInodes(procRoot + QStringLiteral("/net/udp6"), port, inodes);
    if (inodes.isEmpty())
        return std::nullopt;
    QSet<QString> targets;
    for (const QString &inode : inodes)
        targets.insert(QStringLiteral("socket:[%1]").arg(inode));

    // Processes in number order, so the answer does not depend on the listing's order.
    QList<qint64> pids;
    for (const QString &entry : QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && pid > 0)
            pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    for (const qint64 pid : pids) {
        const QString folder = procRoot + QLatin1Char('/') + QString::number(pid);
        // Another user's descriptors cannot be listed: that process is skipped.
        const QDir fds(folder + QStringLiteral("/fd"));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (targets.contains(LinkText(fds.filePath(fd))))
                return TUdpPortHolder{pid, ProcessName(folder)};
        }
    }
    return std::nullopt;
}
