#pragma once

#include <QString>

// Keeps a second copy of the editor from running: a lock on a file of the given name in
// the user's runtime folder, held from construction until destruction. The kernel holds
// the lock for the process and drops it when the process ends, however it ends, so a copy
// that crashed or was killed leaves a file but no lock, and the next copy runs.
class TSingleInstanceGuard
{
public:
    static constexpr const char *DefaultName = "QD_PAVIX_2012";

    explicit TSingleInstanceGuard(const QString &name = QString::fromLatin1(DefaultName));
    ~TSingleInstanceGuard();
    TSingleInstanceGuard(const TSingleInstanceGuard &) = delete;
    TSingleInstanceGuard &operator=(const TSingleInstanceGuard &) = delete;

    // False when another copy holds the lock.
    bool IsFirst() const { return m_first; }
    QString LockPath() const { return m_path; }

    // The runtime folder of the user ($XDG_RUNTIME_DIR), else the temporary folder.
    static QString RuntimeFolder();

private:
    QString m_path;
    int m_fd = -1;
    bool m_first = false;
};
