#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The mounted volumes whose block device the kernel marks removable (USB sticks, card
// readers), and the FAT volumes the desktop mounted for the user (some sticks and card
// readers do not flag themselves removable): where the programs write the files a card
// reads from a drive.
class TRemovableDrives
{
public:
    struct TDrive
    {
        QString MountPoint;
        QString Device;     // /dev/sdb1
        QString FileSystem; // vfat, exfat, ...
        QString Name;       // the volume label, may be empty
    };

    // Sorted by mount point.
    static std::vector<TDrive> List();
    static QStringList MountPoints();
    // Whether the disk of a device (/dev/sdb1 or /dev/sdb) is removable, read from the
    // kernel's block-device folder (sysRoot stands in for /sys in tests).
    static bool IsRemovable(const QString &device, const QString &sysRoot = QStringLiteral("/sys"));
    // Whether a mounted volume is offered: removable, or FAT mounted under /media or
    // /run/media.
    static bool IsOffered(const TDrive &drive, const QString &sysRoot = QStringLiteral("/sys"));
};
