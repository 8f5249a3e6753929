#pragma once

#include "manager/uCancellableExchange.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ProtocolManager;
class QThread;

// The thread of one communication job: the job's body runs on a thread of its own and
// does its exchanges on a manager lent to it for as long as they run; any other thread may
// cancel them. The command worker, the send job and the group send's terminal worker all
// run this way. Stop (and destroying the worker) cancels the exchange in progress and
// waits for the thread, so a body never outlives the object that started it.
class TExchangeWorker
{
public:
    TExchangeWorker();
    ~TExchangeWorker();
    TExchangeWorker(const TExchangeWorker &) = delete;
    TExchangeWorker &operator=(const TExchangeWorker &) = delete;

    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    // Starts the body on the worker thread; a second call does nothing.
    void Start(std::function<void()> body);
    // Any thread: stops the exchange in progress and every later one.
    void Cancel() { m_exchange.Cancel(); }
    // Until the body has returned.
    void Wait();
    void Stop();

    // Inside the body: runs work's exchanges on a fresh manager. Whatever work raises is
    // written to the log and its text returned; nothing when work returned.
    std::optional<QString> Exchange(const std::function<void(ProtocolManager &)> &work);

private:
    int m_timeoutUnitMs = 1000;
    std::unique_ptr<QThread> m_thread;
    TCancellableExchange m_exchange;
};
