/*
 * Reads a file's permission bits and opens or creates files that carry given ones; CreateEmpty is
 * an exclusive Open followed by a close.
 */
#include "uFileModes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<unsigned> TFileModes::Of(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // st_mode holds the file type as well: 0100644 becomes 0644.
    return static_cast<unsigned>(info.st_mode & 0777);
}

int TFileModes::Open(const QString &path, std::optional<unsigned> mode, bool exclusive)
{
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (exclusive ? O_EXCL : 0);
    // With mode 0640 a new file starts as 0600 at most; the fchmod below then adds the group's
    // read bit.
    const int fd = ::open(QFile::encodeName(path).constData(), flags, mode ? (*mode & 0700) : 0666);
    if (fd < 0 || !mode)
        return fd;
    struct stat info = {};
    // Not ours (a lock file of another user in a shared folder): its bits stay.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0777) != *mode)
        ::fchmod(fd, *mode);
    return fd;
}

bool TFileModes::CreateEmpty(const QString &path, std::optional<unsigned> mode)
{
    const int fd = Open(path, mode, true);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
