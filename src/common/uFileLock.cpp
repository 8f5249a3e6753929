#include "uFileLock.h"

#include "uFileModes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TFileLock::TFileLock(const QString &path, std::optional<unsigned> mode) : m_path(path), m_mode(mode) {}

TFileLock::~TFileLock() { Unlock(); }

TFileLock::TTry TFileLock::TryOnce()
{
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = TFileModes::Open(m_path, m_mode, false);
    if (fd < 0)
        // ENOENT: the holder before removed the name between our create and open.
        return errno == ENOENT || errno == EINTR ? TTry::Busy : TTry::Unusable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return TTry::Busy;
    }
    // The holder before may have removed the file between our open and our lock: the lock
    // counts only on the file that is still there under the name.
    struct stat held
    {
    }, named{};
    if (::fstat(fd, &held) != 0 || ::stat(path.constData(), &named) != 0 || held.st_ino != named.st_ino
        || held.st_dev != named.st_dev) {
        ::close(fd);
        return TTry::Busy;
    }
    m_fd = fd;
    return TTry::Locked;
}

bool TFileLock::TryLock(int waitMs)
{
    if (IsLocked())
        return true;
    m_unusable = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const TTry result = TryOnce();
        if (result == TTry::Locked)
            return true;
        if (result == TTry::Unusable) {
            m_unusable = true;
            return false;
        }
        if (clock.elapsed() >= waitMs)
            return false;
        QThread::msleep(20);
    }
}

void TFileLock::Unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so no one locks the name in between and then loses it.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
