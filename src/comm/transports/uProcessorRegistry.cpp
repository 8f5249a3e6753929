/*
 * Builds transports by class name from a map of factories. The single instance fills the map with
 * the built-in transports in its constructor, and Create looks a name up and runs its factory on
 * the target and time-out. One mutex guards the map, so registering, removing and creating may
 * happen on different threads.
 */
#include "transports/uProcessorRegistry.h"

#include "transports/uGprsProcessor.h"
#include "transports/uSerialPortProcessor.h"
#include "transports/uUdpProcessor.h"

namespace {

// A port outside 0 to 65535 becomes 0 instead of wrapping: 70000 gives 0, where a bare cast would
// give 4464.
quint16 PortOf(qint32 port) { return port >= 0 && port <= 0xFFFF ? static_cast<quint16>(port) : 0; }

} // namespace

TProcessorRegistry &TProcessorRegistry::Instance()
{
    static TProcessorRegistry registry;
    return registry;
}

TProcessorRegistry::TProcessorRegistry() { RegisterBuiltIns(); }

void TProcessorRegistry::RegisterBuiltIns()
{
    // The target holds its parameter as const while the transports take a plain pointer, so the
    // cast sits in this one place. The transport gets the pointer itself, not a copy.
    auto parameter = [](const TTransportTarget &t) { return const_cast<ProtocolParameterInfo *>(t.Source); };
    Register(ProcessorClassName(TProtocolType::SerialPort), [parameter](const TTransportTarget &t, int ms) {
        return std::make_unique<SerialPortProcessor>(t.PortName, t.BaudRate, ms, parameter(t));
    });
    Register(ProcessorClassName(TProtocolType::Udp), [parameter](const TTransportTarget &t, int ms) {
        auto transport = std::make_unique<UdpProcessor>(t.Ip, PortOf(t.Port), ms, parameter(t));
        transport->SetRequirePeerPort(t.RequirePeerPort);
        return transport;
    });
    Register(ProcessorClassName(TProtocolType::DirectUdp), [parameter](const TTransportTarget &t, int ms) {
        return std::make_unique<DirectUdpProcessor>(t.Ip, PortOf(t.Port), ms, parameter(t));
    });
    Register(ProcessorClassName(TProtocolType::Gprs), [parameter](const TTransportTarget &t, int ms) {
        return std::make_unique<GprsProcessor>(t.Gprs, ms, parameter(t));
    });
}

void TProcessorRegistry::Register(const QString &className, Factory factory)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Assignment replaces an earlier factory of the same name, which is how RegisterBuiltIns
    // restores a built-in.
    m_factories[className] = std::move(factory);
}

void TProcessorRegistry::Unregister(const QString &className)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_factories.erase(className);
}

std::unique_ptr<ProcessorBase> TProcessorRegistry::Create(const QString &className, const TTransportTarget &target,
                                                          int timeoutMs) const
{
    // The factory is copied under the lock and run after it is released, because a constructor may
    // take long to connect and must not hold up other callers.
    Factory factory;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_factories.find(className);
        if (it == m_factories.end())
            return nullptr;
        factory = it->second;
    }
    return factory(target, timeoutMs);
}
