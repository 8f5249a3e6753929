#pragma once

#include "transports/uProcessorBase.h"
#include "transports/uTransportTarget.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

// Transport classes by name. The four transports of the program are registered when the
// registry is first used; tests may register stand-ins under the same names.
class TProcessorRegistry
{
public:
    using Factory = std::function<std::unique_ptr<ProcessorBase>(const TTransportTarget &target, int timeoutMs)>;

    static TProcessorRegistry &Instance();

    void Register(const QString &className, Factory factory);
    void Unregister(const QString &className);
    // Restores the program's own four transports.
    void RegisterBuiltIns();
    // A new transport of that class; null when the class is unknown. Raises what the
    // transport's constructor raises.
    std::unique_ptr<ProcessorBase> Create(const QString &className, const TTransportTarget &target, int timeoutMs) const;

private:
    TProcessorRegistry();

    mutable std::mutex m_lock;
    std::map<QString, Factory> m_factories;
};
