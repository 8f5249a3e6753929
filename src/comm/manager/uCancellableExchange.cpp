/*
 * Lends the work a manager on Run's stack and publishes its address under the lock, so Cancel
 * finds a live manager or none.
 */
#include "manager/uCancellableExchange.h"

#include "manager/uProtocolManager.h"

void TCancellableExchange::Cancel()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_cancelled = true;
    if (m_manager)
        m_manager->Cancel();
}

void TCancellableExchange::Run(int timeoutUnitMs, const std::function<void(ProtocolManager &)> &work)
{
    ProtocolManager manager;
    manager.SetTimeoutUnitMs(timeoutUnitMs);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_manager = &manager;
        // A Cancel that came before the address was published left only the flag. Nothing resets
        // it, so later runs start cancelled too.
        if (m_cancelled)
            manager.Cancel();
    }
    // Cleared however the work ends, so a late Cancel never reaches a freed manager.
    struct TClear
    {
        TCancellableExchange &exchange;
        ~TClear()
        {
            std::lock_guard<std::mutex> guard(exchange.m_lock);
            exchange.m_manager = nullptr;
        }
    } clear{*this};
    work(manager);
}
