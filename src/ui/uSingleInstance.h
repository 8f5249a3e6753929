#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the editor from running: a lock file of the given name in the
// user's runtime folder, held from construction until destruction. A lock left behind by
// a copy that crashed is taken over (its process no longer exists).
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
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};
