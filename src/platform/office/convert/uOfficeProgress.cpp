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

} // namespace

TOfficeProgress::TOfficeProgress(qint64 group, const QStringList &folders, const QString &log)
    : m_group(group), m_folders(folders), m_log(log)
{
    m_last = Snapshot();
    m_sinceChange.start();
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
    snapshot += "cpu " + QByteArray::number(m_cpuMs) + "\nlog " + QByteArray::number(QFileInfo(m_log).size()) + '\n';
    for (const QString &folder : m_folders)
        AddFolder(snapshot, folder);
    return snapshot;
}

bool TOfficeProgress::StalledFor(qint64 stallMs)
{
    QByteArray now = Snapshot();
    if (now != m_last) {
        m_last = std::move(now);
        m_sinceChange.start();
        return false;
    }
    return m_sinceChange.elapsed() >= stallMs;
}
