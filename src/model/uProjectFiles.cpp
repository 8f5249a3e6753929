/*
 * Translates file names between their stored and full forms, and names, copies and deletes files.
 * One textual test on cleaned paths decides whether a name is shortened, where a derived file goes
 * and whether a deletion happens. No state is kept: the folder is asked for on each call.
 */
#include "uProjectFiles.h"

#include "config/uAppPaths.h"
#include "config/uSystemConfigHandler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ProjectFiles::ProjectFolder() { return QDir::cleanPath(AppPaths::ProjectFolder()); }

QString ProjectFiles::FullPath(const QString &storedName)
{
    QString name = storedName;
    // Returns before the separators are replaced, so the backslashes survive.
    if (name.contains(QStringLiteral(":\\")))
        return name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(ProjectFolder() + QLatin1Char('/') + name);
}

bool ProjectFiles::IsInsideProjectFolder(const QString &fullPath)
{
    // With the folder "/p/a", the closing slash keeps "/p/ab/x.rtf" out, and "/p/a" itself too.
    const QString folder = ProjectFolder() + QLatin1Char('/');
    return QDir::cleanPath(fullPath).startsWith(folder);
}

QString ProjectFiles::StoredName(const QString &fullPath)
{
    const QString clean = QDir::cleanPath(fullPath);
    if (IsInsideProjectFolder(clean))
        return clean.mid(ProjectFolder().size() + 1);
    return fullPath;
}

QString ProjectFiles::DerivedFileName(const QString &fullPath, const QString &suffix)
{
    const QString clean = QDir::cleanPath(fullPath);
    if (IsInsideProjectFolder(clean))
        return clean + suffix;
    // Hashing the whole path keeps same-named sources from different folders apart, while one
    // source gets the same name every time.
    const QByteArray digest = QCryptographicHash::hash(clean.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return ProjectFolder() + QLatin1Char('/') + QFileInfo(clean).fileName() + QLatin1Char('.')
           + QString::fromLatin1(digest) + suffix;
}

void ProjectFiles::RemoveProjectFile(const QString &fullPath)
{
    if (IsInsideProjectFolder(fullPath) && QFileInfo(fullPath).isFile())
        QFile::remove(fullPath);
}

QString ProjectFiles::UniqueProjectFileName(const QString &sourcePath)
{
    return QDir::cleanPath(TSystemConfigHandler::GetUniqueProjectFileName(sourcePath));
}

bool ProjectFiles::CopyOver(const QString &source, const QString &target)
{
    // QFile::copy refuses an existing target, so it is removed first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}
