#include "uSingleInstance.h"

#include "uFileModes.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lines a Qt lock file holds (process id, program, host), so that whoever reads the
// file, a person or an older copy of the editor, learns who holds it. The program line
// stays empty: an older copy then checks only that the process still runs.
QByteArray HolderText()
{
    return QByteArray::number(qint64(::getpid())) + "\n\n" + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Over the text of the previous holder; the file is cut only when that text was longer
// (a truncation costs the file system more than the write). A failed write leaves the
// lock held all the same: the text is only for the reader.
bool WriteHolder(int fd)
{
    const QByteArray text = HolderText();
    struct stat info = {};
    if (::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size() || ::fstat(fd, &info) != 0)
        return false;
    return info.st_size <= text.size() || ::ftruncate(fd, text.size()) == 0;
}

} // namespace

QString TSingleInstanceGuard::RuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

TSingleInstanceGuard::TSingleInstanceGuard(const QString &name)
    : m_path(QDir(RuntimeFolder()).filePath(name + QStringLiteral(".lock")))
{
    // A lock file that cannot be made at all (a folder without write access, a file of
    // someone else's) cannot tell whether another copy runs; the editor then runs rather
    // than ending without a word.
    m_fd = TFileModes::Open(m_path, 0600, false);
    if (m_fd < 0) {
        m_first = true;
        return;
    }
    int locked;
    do
        locked = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    m_first = locked == 0 || errno != EWOULDBLOCK;
    if (locked == 0)
        WriteHolder(m_fd);
}

TSingleInstanceGuard::~TSingleInstanceGuard()
{
    // The file stays: removing it while a starting copy has it open would let that copy
    // lock a file no longer in the folder while a third copy makes and locks a new one.
    if (m_fd >= 0)
        ::close(m_fd);
}
