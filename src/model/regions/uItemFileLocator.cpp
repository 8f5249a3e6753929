/*
 * Finds the files of picture-region items again after a project has moved to another folder.
 * FindMoved walks screens, programs and regions, asks FindInFolder about each file that is gone,
 * and either points the item at the file found or lists it as missing. MissingFiles makes the same
 * existence check for one region but changes nothing.
 */
#include "regions/uItemFileLocator.h"

#include "uLedFactory.h"
#include "uProgramInfo.h"
#include "uProjectFiles.h"
#include "regions/uPictureRegionInfo.h"

#include <QDir>
#include <QFileInfo>

bool TItemFileLocator::HasOwnFile(const TRtfRegion &item)
{
    switch (item.GetRtfType()) {
    case rtRtf:
    case rtPicture:
    case rtGif:
    case rtWord:
    case rtExcel:
        return true;
    default:
        return false;
    }
}

QString TItemFileLocator::FindInFolder(const QString &storedName, const QString &folder)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The ":/" test recognises a Windows drive name on other systems too, where isAbsolutePath
    // would call it relative.
    const bool full = name.contains(QStringLiteral(":/")) || QDir::isAbsolutePath(name);
    QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (full && !parts.isEmpty() && parts.front().endsWith(QLatin1Char(':')))
        parts.removeFirst(); // the drive of a name written on Windows
    // The closing slash makes the prefix test below compare whole folder names:
    // "/work/show2/a.png" does not pass for the folder "/work/show".
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    // A relative name is looked for as it stands; a full one below each of its folders, the
    // longest remainder first, as the project's folder may have been any of them.
    const qsizetype tries = full ? parts.size() : qMin<qsizetype>(1, parts.size());
    // For "D:\show\pics\a.png" the tries are "show/pics/a.png", "pics/a.png" and "a.png". A
    // relative name gets one try, an empty one none.
    for (qsizetype i = 0; i < tries; ++i) {
        // The path is cleaned before the prefix test, so that ".." parts are resolved first and a
        // name leading out of the folder is rejected.
        QString candidate = QDir::cleanPath(root + parts.mid(i).join(QLatin1Char('/')));
        if (candidate.startsWith(root) && QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

std::vector<TMissingItemFile> TItemFileLocator::FindMoved(TLedFactoryList &screens, const QString &projectFile)
{
    std::vector<TMissingItemFile> missing;
    const QString folder = QFileInfo(projectFile).absolutePath();
    for (const auto &screen : screens.Items())
        for (const auto &program : screen->Programs().Items())
            for (const auto &region : program->Regions().Items()) {
                if (region->Kind() != TRegionKind::Picture)
                    continue;
                // The cast relies on the kind check above.
                const TRtfRegionList &items = static_cast<TPictureRegionInfo &>(*region).Items();
                for (int i = 0; i < items.Count(); ++i) {
                    TRtfRegion &item = items.GetItem(i);
                    if (!HasOwnFile(item) || QFileInfo(item.GetFullFileName()).isFile())
                        continue;
                    const QString found = FindInFolder(item.FileName(), folder);
                    if (!found.isEmpty()) {
                        item.SetFileName(ProjectFiles::StoredName(found));
                        continue;
                    }
                    // The entry holds a plain pointer to the region, so it must not be used after
                    // the region is destroyed.
                    missing.push_back({region.get(), screen->MonitorInfo().Name(), program->Name(), region->Name(),
                                       item.GetFullFileName()});
                }
            }
    return missing;
}

QStringList TItemFileLocator::MissingFiles(const TPictureRegionInfo &region)
{
    QStringList missing;
    const TRtfRegionList &items = region.Items();
    for (int i = 0; i < items.Count(); ++i) {
        const TRtfRegion &item = items.GetItem(i);
        if (HasOwnFile(item) && !QFileInfo(item.GetFullFileName()).isFile())
            missing << item.GetFullFileName();
    }
    return missing;
}
