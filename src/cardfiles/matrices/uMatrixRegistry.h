#pragma once

#include "matrices/uIMatrix.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

// Builder classes by class name ("ClockMatrix"); the picker creates builders only through
// it. The standard builders are entered when the registry is first used, so no module
// depends on static initialisation surviving the linker.
class TMatrixRegistry
{
public:
    using Factory = std::function<std::unique_ptr<IMatrix>()>;

    static TMatrixRegistry &Instance();

    void Register(const QString &className, Factory factory);
    void Unregister(const QString &className);
    bool IsRegistered(const QString &className) const;
    // The factory entered under the name; empty when there is none.
    Factory Find(const QString &className) const;
    // Raises when the name is not registered.
    std::unique_ptr<IMatrix> Create(const QString &className) const;

private:
    TMatrixRegistry();

    mutable QMutex m_lock;
    QHash<QString, Factory> m_factories;
};

// The builders this library provides, entered into a registry.
void RegisterStandardMatrices(TMatrixRegistry &registry);
