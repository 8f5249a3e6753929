/*
 * Checks how a mounted device is judged removable and offered as a target drive, against a small
 * imitation of the kernel's sysfs tree in a temporary folder. AddDisk builds that tree, and its
 * path is handed to TRemovableDrives in place of the real one, so the results do not depend on the
 * machine's own disks. The first test covers the removable flag alone, the second the wider rule
 * that also looks at file system and mount point.
 */
#include "uRemovableDrives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A block-device tree as the kernel shows it: /sys/class/block/<name> links to the
// device's folder, a partition's folder lies in its disk's folder.
void AddDisk(const QString &sys, const QString &disk, bool removable, const QStringList &partitions)
{
    const QString folder = sys + QStringLiteral("/devices/pci0/") + disk;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile flag(folder + QStringLiteral("/removable"));
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    // The file is closed when AddDisk returns, so the flag is on disk before a test reads it.
    flag.write(removable ? "1\n" : "0\n");
    QDir().mkpath(sys + QStringLiteral("/class/block"));
    QFile::link(folder, sys + QStringLiteral("/class/block/") + disk);
    for (const QString &part : partitions) {
        QDir().mkpath(folder + QLatin1Char('/') + part);
        QFile partition(folder + QLatin1Char('/') + part + QStringLiteral("/partition"));
        ASSERT_TRUE(partition.open(QIODevice::WriteOnly));
        // A partition gets a link beside its disk's but no removable file of its own. For sdb1 the
        // flag has to come from the parent folder, sdb.
        QFile::link(folder + QLatin1Char('/') + part, sys + QStringLiteral("/class/block/") + part);
    }
}

TEST(RemovableDrivesTest, ReadsTheDiskFlagOfADeviceOrItsPartition)
{
    QTemporaryDir sys;
    AddDisk(sys.path(), QStringLiteral("sda"), false, {QStringLiteral("sda1")});
    AddDisk(sys.path(), QStringLiteral("sdb"), true, {QStringLiteral("sdb1")});
    AddDisk(sys.path(), QStringLiteral("mmcblk0"), true, {});
    // Unknown devices, names without a /dev path and paths with ".." count as not removable.
    // "/dev/../sdb" is refused although sdb itself carries the flag.
    const struct
    {
        const char *Device;
        bool Removable;
    } cases[] = {
        {"/dev/sda1", false},
        {"/dev/sdb1", true},
        {"/dev/sdb", true},
        {"/dev/mmcblk0", true},
        {"/dev/sdc1", false},
        {"tmpfs", false},
        {"/dev/../sdb", false},
        {"/dev/", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TRemovableDrives::IsRemovable(QString::fromLatin1(c.Device), sys.path()), c.Removable) << c.Device;
}

TEST(RemovableDrivesTest, FatVolumesTheDesktopMountedAreOfferedToo)
{
    QTemporaryDir sys;
    AddDisk(sys.path(), QStringLiteral("sda"), false, {QStringLiteral("sda1"), QStringLiteral("sda2")});
    AddDisk(sys.path(), QStringLiteral("sdb"), true, {QStringLiteral("sdb1")});
    // On the fixed disk sda a volume needs both a FAT type and a mount point under /media or
    // /run/media. "/media/../boot/efi" starts with the right text but leads elsewhere, so it is
    // refused. The ext4 volume on sdb1 passes by its removable flag, wherever it is mounted.
    const struct
    {
        const char *MountPoint;
        const char *Device;
        const char *FileSystem;
        bool Offered;
    } cases[] = {
        {"/media/ann/STICK", "/dev/sda1", "vfat", true},
        {"/run/media/ann/CARD", "/dev/sda2", "msdos", true},
        {"/media/ann/DATA", "/dev/sda1", "ext4", false},
        {"/mnt/stick", "/dev/sda1", "vfat", false},
        {"/media/../boot/efi", "/dev/sda1", "vfat", false},
        {"/boot/efi", "/dev/sda1", "vfat", false},
        {"/srv/backup", "/dev/sdb1", "ext4", true},
    };
    for (const auto &c : cases) {
        const TRemovableDrives::TDrive drive{QString::fromLatin1(c.MountPoint), QString::fromLatin1(c.Device),
                                             QString::fromLatin1(c.FileSystem), QString()};
        EXPECT_EQ(TRemovableDrives::IsOffered(drive, sys.path()), c.Offered) << c.MountPoint;
    }
}

} // namespace
