#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// Whether a running office program gets anywhere: the CPU time of its process group and
// what it writes (its log, the folders it works in). A start that hangs on something that
// never comes shows neither; one that a busy machine keeps waiting for a processor is not
// taken for hung.
class TOfficeProgress
{
public:
    TOfficeProgress(qint64 group, const QStringList &folders, const QString &log);

    // Takes a look; true when nothing moved for StallMs since the last change seen.
    bool StalledFor(qint64 stallMs);
    qint64 CpuMs() const { return m_cpuMs; }
    // The CPU time and the processes of a process group, from /proc.
    static qint64 GroupCpuMs(qint64 group, QByteArray &members);

private:
    QByteArray Snapshot();

    qint64 m_group;
    QStringList m_folders;
    QString m_log;
    QByteArray m_last;
    QByteArray m_members;
    qint64 m_waitedNs = 0;
    QElapsedTimer m_sinceLook;
    qint64 m_cpuMs = 0;
    QElapsedTimer m_sinceChange;
};
