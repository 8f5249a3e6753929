#include "uRemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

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
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return false;
    // /sys/class/block/<name> links to the device's folder; a partition's folder sits in
    // its disk's folder, which holds the flag.
    const QString link = QDir(sysRoot).filePath(QStringLiteral("class/block/") + name);
    const QString folder = QFileInfo(link).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    const QString disk = QFileInfo::exists(folder + QStringLiteral("/partition")) ? QFileInfo(folder).absolutePath()
                                                                                 : folder;
    return ReadFlag(disk + QStringLiteral("/removable")) == "1";
}

std::vector<TRemovableDrives::TDrive> TRemovableDrives::List()
{
    std::vector<TDrive> drives;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString device = QString::fromLocal8Bit(volume.device());
        if (!IsRemovable(device))
            continue;
        drives.push_back({volume.rootPath(), device, QString::fromLatin1(volume.fileSystemType()), volume.name()});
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
