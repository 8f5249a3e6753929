/*
 * Finds the writable home root once, keeps it behind a mutex and builds the other paths from it.
 * Subfolders are created under that root, while shipped files are looked for there first and then
 * in a list of read-only data folders. The result stays fixed until Reset, even when the
 * environment changes.
 */
#include "config/uAppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {

QMutex rootLock;
QString resolvedRoot;

bool IsWritableFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

QString ResolveRoot()
{
    const QString fromEnv = qEnvironmentVariable("PAVIX_HOME");
    if (!fromEnv.isEmpty())
        return QDir(fromEnv).absolutePath();

    // The executable's folder can be asked for only once an application object exists. A first
    // call before that skips the portable choice, and the result is kept.
    if (QCoreApplication::instance()) {
        QString exeDir = QCoreApplication::applicationDirPath();
        if (IsWritableFolder(exeDir + QStringLiteral("/config")))
            return exeDir;
    }

    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return xdg + QStringLiteral("/pavix");
}

} // namespace

QString AppPaths::HomeRoot()
{
    QMutexLocker lock(&rootLock);
    // An empty string means not resolved yet. Resolving under the lock keeps two first callers
    // from choosing separately.
    if (resolvedRoot.isEmpty()) {
        resolvedRoot = ResolveRoot();
        QDir().mkpath(resolvedRoot);
    }
    return resolvedRoot;
}

QString AppPaths::SubFolder(const QString &name)
{
    // HomeRoot has released its lock when it returns; the mutex is not recursive, so this function
    // must not hold it around the call.
    QString path = HomeRoot() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

QStringList AppPaths::DataFolders()
{
    QStringList folders;
    // Without an application (a library used on its own) nothing says where the program
    // lives, so the source tree stays a candidate.
    bool inBuildTree = true;
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        // For a program in /opt/x/bin this gives /opt/x/share/pavix.
        folders << QDir::cleanPath(exeDir + QStringLiteral("/../share/pavix"));
        // Canonical paths resolve symbolic links, so both sides compare alike. The result is empty
        // when the build folder does not exist, which counts as not being in the build tree.
        const QString buildTree = QDir(QStringLiteral(PAVIX_BUILD_DIR)).canonicalPath();
        const QString exeCanonical = QDir(exeDir).canonicalPath();
        inBuildTree = !buildTree.isEmpty()
                      && (exeCanonical == buildTree
                          || exeCanonical.startsWith(buildTree + QLatin1Char('/')));
    }
    const QString prefixData = QDir::cleanPath(QStringLiteral(PAVIX_INSTALL_DATA_DIR));
    // Both rules can name the same folder; it is then searched once.
    if (!folders.contains(prefixData))
        folders << prefixData;
    // An installed program never falls back on the sources: what it needs must be installed.
    if (inBuildTree)
        folders << QStringLiteral(PAVIX_SOURCE_DATA_DIR);
    return folders;
}

QString AppPaths::FindDataFile(const QString &relativePath)
{
    QString inHome = HomeRoot() + QLatin1Char('/') + relativePath;
    if (QFileInfo::exists(inHome))
        return inHome;
    for (const QString &folder : DataFolders()) {
        QString candidate = folder + QLatin1Char('/') + relativePath;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return inHome;
}

void AppPaths::Reset()
{
    QMutexLocker lock(&rootLock);
    resolvedRoot.clear();
}
