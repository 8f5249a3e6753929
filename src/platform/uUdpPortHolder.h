#pragma once

#include <QString>

#include <optional>

// Which program on this computer holds a local UDP port, as far as the system tells:
// the kernel's socket tables (/proc/net/udp and udp6) give the socket of the port, and
// the descriptor folders of the processes (/proc/<pid>/fd) the process that has it open.
// Another user's processes are not readable: then the port is known to be taken, but not
// by whom.
struct TUdpPortHolder
{
    qint64 Pid = 0;
    QString Name; // the program's name (its "comm"), as the process list shows it

    // The holder of Port, or nothing when no readable process has it open. ProcRoot is
    // the mount point of the process file system ("/proc"; tests give a folder of their
    // own).
    static std::optional<TUdpPortHolder> Find(quint16 port, const QString &procRoot = QStringLiteral("/proc"));
};
