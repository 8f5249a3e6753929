#include "uSingleInstance.h"

#include <QDir>
#include <QStandardPaths>

QString TSingleInstanceGuard::RuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

TSingleInstanceGuard::TSingleInstanceGuard(const QString &name)
    : m_path(QDir(RuntimeFolder()).filePath(name + QStringLiteral(".lock")))
{
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process is gone; a live owner is never "stale".
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}

TSingleInstanceGuard::~TSingleInstanceGuard()
{
    if (m_first)
        m_lock->unlock();
}
