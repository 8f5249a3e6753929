/*
 * Finds serial devices the user may not open and words the reason. FindForbidden walks the tty
 * class entries, drops those without a device or hardware, and asks a callback about each
 * remaining path. ForbiddenPorts runs it on the system folders unless a replacement source is set,
 * and NoPermissionText picks its message from the device's group and owner.
 */
#include "transports/uSerialPortAccess.h"

#include "uLinkTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

// Guards the replacement source, which may be set on one thread while another lists ports.
std::mutex g_forbiddenLock;
TSerialPortAccess::TSource g_forbiddenSource;

// A serial-core port with no chip behind it reports the type 0 (unknown).
bool HasHardware(const QString &ttyEntry)
{
    QFile type(ttyEntry + QStringLiteral("/type"));
    // A driver that offers no type file tells nothing about its hardware, so the port is kept; a
    // type that cannot be read or parsed counts as no hardware.
    if (!type.exists())
        return true;
    if (!type.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const int value = QString::fromLatin1(type.readAll()).trimmed().toInt(&number);
    return number && value != 0;
}

} // namespace

bool TSerialPortAccess::MayOpen(const QString &path)
{
    // access checks against the real user id, not the effective one, and opens nothing.
    return ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
}

QString TSerialPortAccess::OwningGroup(const QString &path)
{
    struct stat info = {};
    // Both group bits must be set: mode 0660 passes, while 0640 yields an empty name because
    // members could only read.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_gid == 0
        || (info.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return QString();
    const struct group *entry = ::getgrgid(info.st_gid);
    // A group id without an entry in the group database is shown as its number. The name is copied
    // at once, since getgrgid may reuse its storage on the next call.
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(info.st_gid);
}

QString TSerialPortAccess::Owner(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    const struct passwd *entry = ::getpwuid(info.st_uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(info.st_uid);
}

QString TSerialPortAccess::NoPermissionText(const QString &path)
{
    const QString group = OwningGroup(path);
    // The group comes first because joining it is something the user can do; the owner is named
    // only when that cannot help. An empty owner means stat failed, which leaves the general open
    // failure.
    if (!group.isEmpty())
        return LinkTexts::SerialNoPermission.Text({path, group, group});
    const QString owner = Owner(path);
    if (owner.isEmpty())
        return LinkTexts::SerialOpenFailed.Text({path});
    return LinkTexts::SerialOwnerOnly.Text({path, owner});
}

QStringList TSerialPortAccess::FindForbidden(const QString &ttyClassFolder, const QString &deviceFolder,
                                             const std::function<bool(const QString &)> &mayOpen)
{
    QStringList forbidden;
    const QDir classes(ttyClassFolder);
    for (const QString &name : classes.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString entry = classes.filePath(name);
        // Virtual terminals and pseudo-terminals have no device behind them.
        if (!QFileInfo(entry + QStringLiteral("/device")).exists() || !HasHardware(entry))
            continue;
        const QString path = QDir(deviceFolder).filePath(name);
        // A class entry without a node in the device folder is skipped, as otherwise a missing
        // device would be reported as a forbidden one.
        if (QFileInfo::exists(path) && !mayOpen(path))
            forbidden << path;
    }
    return forbidden;
}

QStringList TSerialPortAccess::ForbiddenPorts()
{
    TSource source;
    {
        std::lock_guard<std::mutex> guard(g_forbiddenLock);
        source = g_forbiddenSource;
    }
    // Called outside the lock, so a source may itself call SetForbiddenSource without deadlock.
    if (source)
        return source();
    return FindForbidden(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev"), &TSerialPortAccess::MayOpen);
}

void TSerialPortAccess::SetForbiddenSource(TSource source)
{
    std::lock_guard<std::mutex> guard(g_forbiddenLock);
    g_forbiddenSource = std::move(source);
}
