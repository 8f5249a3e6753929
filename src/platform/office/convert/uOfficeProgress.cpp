#include "office/convert/uOfficeProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The fields of /proc/<pid>/stat after the command name, which may hold spaces.
QList<QByteArray> StatFields(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : stat.mid(close + 2).split(' ');
}

void AddFolder(QByteArray &snapshot, const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries)
        snapshot += entry.fileName().toUtf8() + ' ' + QByteArray::number(entry.size()) + ' '
                    + QByteArray::number(entry.lastModified().toMSecsSinceEpoch()) + '\n';
}

// A run waiting for a processor for this share of the time or more is held up by a busy
// machine. A hung one sleeps: what its idle threads wait when they wake is far less.
constexpr qint64 HeldUpShare = 10;

struct TQueued
{
    bool Ready = false; // a thread ready to run this moment, on a processor or waiting for one
    qint64 WaitedNs = 0;
};

// What the threads of the processes (pids apart by blanks) wait for a processor, as the
// scheduler counts it. The wait is counted only as a thread gets its processor: a thread
// that waits all along shows as ready instead.
TQueued Queued(const QByteArray &members)
{
    TQueued queued;
    for (const QByteArray &pid : members.split(' ')) {
        if (pid.isEmpty())
            continue;
        const QString tasks = QStringLiteral("/proc/%1/task/").arg(QString::fromLatin1(pid));
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QList<QByteArray> state = StatFields(QString::fromLatin1(pid) + QStringLiteral("/task/") + task);
            queued.Ready = queued.Ready || (!state.isEmpty() && state[0] == "R");
            QFile file(tasks + task + QStringLiteral("/schedstat"));
            const QList<QByteArray> fields =
                file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().split(' ') : QList<QByteArray>();
            if (fields.size() >= 2)
                queued.WaitedNs += fields[1].toLongLong();
        }
    }
    return queued;
}

} // namespace

TOfficeProgress::TOfficeProgress(qint64 group, const QStringList &folders, const QString &log)
    : m_group(group), m_folders(folders), m_log(log)
{
    m_last = Snapshot();
    m_waitedNs = Queued(m_members).WaitedNs;
    m_sinceChange.start();
    m_sinceLook.start();
}

qint64 TOfficeProgress::GroupCpuMs(qint64 group, QByteArray &members)
{
    // Fields from the state on: state ppid pgrp ... utime (14) stime cutime cstime (17).
    constexpr int Group = 2, UserTime = 11, ChildSystemTime = 14;
    static const long ticks = ::sysconf(_SC_CLK_TCK);
    qint64 total = 0;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        if (!pid.front().isDigit())
            continue;
        const QList<QByteArray> fields = StatFields(pid);
        if (fields.size() <= ChildSystemTime || fields[Group].toLongLong() != group)
            continue;
        members += pid.toLatin1() + ' ';
        for (int field = UserTime; field <= ChildSystemTime; ++field)
            total += fields[field].toLongLong();
    }
    return ticks > 0 ? total * 1000 / ticks : 0;
}

QByteArray TOfficeProgress::Snapshot()
{
    QByteArray snapshot;
    m_cpuMs = GroupCpuMs(m_group, snapshot);
    m_members = snapshot;
    snapshot += "cpu " + QByteArray::number(m_cpuMs) + "\nlog " + QByteArray::number(QFileInfo(m_log).size()) + '\n';
    for (const QString &folder : m_folders)
        AddFolder(snapshot, folder);
    return snapshot;
}

bool TOfficeProgress::StalledFor(qint64 stallMs)
{
    QByteArray now = Snapshot();
    // Waiting for a processor is no stall, though no CPU time is counted meanwhile.
    const TQueued queued = Queued(m_members);
    const bool heldUp = queued.Ready || (queued.WaitedNs - m_waitedNs) * HeldUpShare >= m_sinceLook.restart() * 1'000'000;
    m_waitedNs = queued.WaitedNs;
    if (now != m_last || heldUp) {
        m_last = std::move(now);
        m_sinceChange.start();
        return false;
    }
    return m_sinceChange.elapsed() >= stallMs;
}
