#pragma once

#include <QString>

#include <optional>

// A lock between processes, held on a file of its own beside what it guards (flock(2)):
// the system drops it when its holder ends, killed or not, so a lock a killed program
// left is simply taken again. The lock file gets the given permission bits from the start
// (TFileModes) and is removed on unlock.
class TFileLock
{
public:
    TFileLock(const QString &path, std::optional<unsigned> mode);
    ~TFileLock();
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

    // Tries for up to waitMs; false when another process holds it all that time, or at
    // once when the name cannot be a lock of ours (Unusable).
    bool TryLock(int waitMs);
    bool IsLocked() const { return m_fd >= 0; }
    // The last TryLock found something at the name that cannot be opened as a lock file:
    // a symbolic link, a folder, a file of another user. Waiting does not change that.
    bool Unusable() const { return m_unusable; }
    void Unlock();

private:
    enum class TTry {
        Locked,
        Busy,
        Unusable,
    };
    TTry TryOnce();

    QString m_path;
    std::optional<unsigned> m_mode;
    int m_fd = -1;
    bool m_unusable = false;
};
