#pragma once

#include <functional>
#include <mutex>

class ProtocolManager;

// The exchange a worker thread runs on a manager of its own, made cancellable from any
// other thread: Run lends the work a fresh manager for as long as it runs, and Cancel stops
// the exchange in progress, or the next one as it starts when it comes first.
class TCancellableExchange
{
public:
    // Any thread.
    void Cancel();
    // On the worker; the manager is freed when the work returns.
    void Run(int timeoutUnitMs, const std::function<void(ProtocolManager &)> &work);

private:
    std::mutex m_lock; // the manager is cleared under it before it is freed
    ProtocolManager *m_manager = nullptr;
    bool m_cancelled = false;
};
