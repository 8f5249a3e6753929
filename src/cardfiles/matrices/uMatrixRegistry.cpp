/*
 * Keeps a process-wide table from builder class names to factories, guarded by one mutex. The
 * instance is built on first use and its constructor enters the standard builders.
 */
#include "matrices/uMatrixRegistry.h"

#include "effects/uEffectTexts.h"
#include "uCardFileError.h"

TMatrixRegistry &TMatrixRegistry::Instance()
{
    static TMatrixRegistry registry;
    return registry;
}

TMatrixRegistry::TMatrixRegistry()
{
    // Passes itself along, because a call to Instance() from here would re-enter the static that
    // is still being constructed.
    RegisterStandardMatrices(*this);
}

void TMatrixRegistry::Register(const QString &className, Factory factory)
{
    QMutexLocker lock(&m_lock);
    // QHash::emplace overwrites, so registering a name again replaces its factory.
    m_factories.emplace(className, std::move(factory));
}

void TMatrixRegistry::Unregister(const QString &className)
{
    QMutexLocker lock(&m_lock);
    m_factories.remove(className);
}

bool TMatrixRegistry::IsRegistered(const QString &className) const
{
    QMutexLocker lock(&m_lock);
    return m_factories.contains(className);
}

TMatrixRegistry::Factory TMatrixRegistry::Find(const QString &className) const
{
    QMutexLocker lock(&m_lock);
    return m_factories.value(className);
}

std::unique_ptr<IMatrix> TMatrixRegistry::Create(const QString &className) const
{
    // The factory is copied out and run after the lock is released, so it may use the registry
    // itself; the mutex is not recursive.
    Factory factory;
    {
        QMutexLocker lock(&m_lock);
        factory = m_factories.value(className);
    }
    if (!factory)
        throw ECardFileError(EffectTexts::ClassNotFound.Text({className}));
    return factory();
}
