#include "uFileHelpers.h"

#include "uDateTimeText.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

// Whether the mask is "*" followed by plain text ("*.SEF"): such a mask is a suffix.
bool IsSuffixMask(const QString &mask)
{
    return mask.startsWith(QLatin1Char('*')) && mask.indexOf(QLatin1Char('*'), 1) < 0
           && !mask.contains(QLatin1Char('?')) && !mask.contains(QLatin1Char('['));
}

// The names of the files of the folder that match the mask, in no order.
QStringList MatchingNames(const QDir &dir, const QString &mask)
{
    if (!IsSuffixMask(mask))
        return dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    // A suffix is compared as text: a wildcard mask goes through a regular expression,
    // compiled for each listing, which costs a folder listing at start many times over.
    const QStringView suffix = QStringView(mask).mid(1);
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    names.removeIf([&](const QString &name) { return !name.endsWith(suffix, Qt::CaseInsensitive); });
    return names;
}

} // namespace

int ListFolderFiles(const QString &folder, const QString &mask, QStringList &list)
{
    list.clear();
    if (folder.isEmpty())
        return 0;
    QStringList names = MatchingNames(QDir(folder), mask);
    // Alphabetical without regard to letter case, as the listing the files were named for
    // gave them ("beta" before "Gamma"); names that differ only in case keep a fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QString prefix = folder;
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    for (const QString &name : names)
        list.append(prefix + name);
    return static_cast<int>(list.size());
}

QDateTime GetFileModifiedTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return {};
    const QDateTime stamp = info.lastModified().toLocalTime();
    const QTime t = stamp.time();
    return DateTimeText::WallClock(stamp.date(), QTime(t.hour(), t.minute(), t.second() / 2 * 2));
}

QString FormatDiskSize(uint64_t bytes)
{
    constexpr uint64_t GiB = 1073741824u, MiB = 1048576u;
    if (bytes == 0)
        return QStringLiteral("0M");
    if (bytes >= GiB)
        return QString::asprintf("%.2fG", double(bytes) / double(GiB));
    return QString::asprintf("%.2fM", double(bytes) / double(MiB));
}

bool GetDiskSpace(const QString &mountPath, uint64_t &totalBytes, uint64_t &freeBytes)
{
    if (mountPath.isEmpty())
        return false;
    const QStorageInfo storage(mountPath);
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() < 0 || storage.bytesFree() < 0)
        return false;
    totalBytes = static_cast<uint64_t>(storage.bytesTotal());
    freeBytes = static_cast<uint64_t>(storage.bytesFree());
    return true;
}
