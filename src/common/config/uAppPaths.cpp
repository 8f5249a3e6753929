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

    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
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
    if (resolvedRoot.isEmpty()) {
        resolvedRoot = ResolveRoot();
        QDir().mkpath(resolvedRoot);
    }
    return resolvedRoot;
}

QString AppPaths::SubFolder(const QString &name)
{
    const QString path = HomeRoot() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

QString AppPaths::FindDataFile(const QString &relativePath)
{
    const QString inHome = HomeRoot() + QLatin1Char('/') + relativePath;
    const QStringList candidates{
        inHome,
        QStringLiteral(PAVIX_INSTALL_DATA_DIR) + QLatin1Char('/') + relativePath,
        QStringLiteral(PAVIX_SOURCE_DATA_DIR) + QLatin1Char('/') + relativePath,
    };
    for (const QString &c : candidates) {
        if (QFileInfo::exists(c))
            return c;
    }
    return inHome;
}

void AppPaths::Reset()
{
    QMutexLocker lock(&rootLock);
    resolvedRoot.clear();
}
