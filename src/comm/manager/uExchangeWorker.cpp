/*
 * Runs a job's body on a QThread and turns exceptions raised in its exchanges into logged and
 * returned text.
 */
#include "manager/uExchangeWorker.h"

#include "uLogHandler.h"
#include "uProtocolError.h"

#include <QThread>

TExchangeWorker::TExchangeWorker() = default;
TExchangeWorker::~TExchangeWorker() { Stop(); }

void TExchangeWorker::Start(std::function<void()> body)
{
    // The thread object is kept after the body returns, so a worker runs one body only.
    if (m_thread)
        return;
    m_thread.reset(QThread::create(std::move(body)));
    m_thread->start();
}

void TExchangeWorker::Wait()
{
    if (m_thread)
        m_thread->wait();
}

void TExchangeWorker::Stop()
{
    if (!m_thread)
        return;
    // Cancelled before the wait, which would otherwise last until the exchange ended by itself.
    Cancel();
    Wait();
}

std::optional<QString> TExchangeWorker::Exchange(const std::function<void(ProtocolManager &)> &work)
{
    std::optional<QString> failure;
    m_exchange.Run(m_timeoutUnitMs, [&](ProtocolManager &manager) {
        try {
            work(manager);
        } catch (const std::exception &error) {
            failure = ExceptionText(error);
            TLogHandler::Log(*failure);
        }
    });
    return failure;
}
