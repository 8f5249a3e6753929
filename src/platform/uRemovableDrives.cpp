/*
 * Picks the drives to offer from the mounted volumes. List passes each valid and ready volume to
 * IsOffered, which first asks IsRemovable for the kernel's flag and then falls back to file system
 * and mount point. MountPoints reduces that list to paths, in the same order.
 */
#include "uRemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

// A file that cannot be opened gives an empty array, which does not equal "1"; trimming drops the
// newline after the flag.
QByteArray ReadFlag(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(16).trimmed();
}

} // namespace

bool TRemovableDrives::IsRemovable(const QString &device, const QString &sysRoot)
{
    const QString prefix = QStringLiteral("/dev/");
    if (!device.startsWith(prefix))
        return false;
    const QString name = device.mid(prefix.size());
    // Paths such as /dev/mapper/x hold a further slash and end here; the leading-dot test keeps
    // ".." from leaving class/block.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return false;
    // /sys/class/block/<name> links to the device's folder; a partition's folder sits in
    // its disk's folder, which holds the flag.
    const QString link = QDir(sysRoot).filePath(QStringLiteral("class/block/") + name);
    const QString folder = QFileInfo(link).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    // For /dev/sdb1 the folder ends in sdb/sdb1 and has a partition entry, so its parent sdb is
    // used; /dev/sdb has none and is used itself.
    const QString disk = QFileInfo::exists(folder + QStringLiteral("/partition")) ? QFileInfo(folder).absolutePath()
                                                                                  : folder;
    return ReadFlag(disk + QStringLiteral("/removable")) == "1";
}

bool TRemovableDrives::IsOffered(const TDrive &drive, const QString &sysRoot)
{
    if (IsRemovable(drive.Device, sysRoot))
        return true;
    const QString fileSystem = drive.FileSystem.toLower();
    if (fileSystem != QStringLiteral("vfat") && fileSystem != QStringLiteral("msdos"))
        return false;
    // Cleaning comes before the prefix test, so /media/../home becomes /home and fails it.
    const QString place = QDir::cleanPath(drive.MountPoint);
    return place.startsWith(QStringLiteral("/media/")) || place.startsWith(QStringLiteral("/run/media/"));
}

std::vector<TRemovableDrives::TDrive> TRemovableDrives::List()
{
    std::vector<TDrive> drives;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const TDrive drive{volume.rootPath(), QString::fromLocal8Bit(volume.device()),
                           QString::fromLatin1(volume.fileSystemType()), volume.name()};
        if (IsOffered(drive))
            drives.push_back(drive);
    }
    std::sort(drives.begin(), drives.end(),
              [](const TDrive &a, const TDrive &b) { return a.MountPoint < b.MountPoint; });
    return drives;
}

QStringList TRemovableDrives::MountPoints()
{
    QStringList points;
    for (const TDrive &drive : List())
        points.append(drive.MountPoint);
    return points;
}
