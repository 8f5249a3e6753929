/*
 * Decides whether the file of a picture item may go to the desktop, and hands it over.
 * OpenWithDesktop checks nothing itself, so callers should pass it the non-empty result of
 * CheckedFile.
 */
#include "uPictureItemOpener.h"

#include "office/uFileFilterConstants.h"
#include "regions/uRtfRegion.h"
#include "uProjectFiles.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool TPictureItemOpener::ExtensionFitsKind(int kind, const QString &fileName)
{
    switch (kind) {
    case rtGif:
        return QFileInfo(fileName).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    case rtWord:
    case rtExcel:
        return FileFilterConstants::ExtensionInEntry(fileName, kind);
    default:
        return false;
    }
}

QString TPictureItemOpener::CheckedFile(int kind, const QString &fileName, const QSet<QString> &pickedFiles)
{
    const QFileInfo named(fileName);
    // Resolves links and relative parts; the result is empty when the file does not exist.
    QString canonical = named.canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    const QFileInfo target(canonical);
    // A link must not lead the desktop to something else than its name promises.
    if (!target.isFile() || target.isExecutable() || !ExtensionFitsKind(kind, fileName)
        || !ExtensionFitsKind(kind, canonical))
        return {};
    const QString projectFolder = QFileInfo(ProjectFiles::ProjectFolder()).canonicalFilePath() + QLatin1Char('/');
    // The set is searched by canonical path, so picked files have to be stored in that form to
    // match.
    if (!pickedFiles.contains(canonical) && !canonical.startsWith(projectFolder))
        return {};
    return canonical;
}

bool TPictureItemOpener::OpenWithDesktop(const QString &fileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}
