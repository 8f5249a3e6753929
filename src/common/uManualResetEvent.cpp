#include "uManualResetEvent.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>

void ManualResetEvent::SetEvent()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_signalled = true;
    }
    m_changed.notify_all();
}

void ManualResetEvent::ResetEvent()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_signalled = false;
}

bool ManualResetEvent::IsSet() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_signalled;
}

bool ManualResetEvent::WaitFor(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Only the calling thread's events: processEvents serves the current thread.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (IsSet())
            return true;
        if (timeoutMs < 0 || clock.elapsed() > timeoutMs)
            return false;
        // Waiting on the condition instead of sleeping lets SetEvent end the pause early.
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, std::chrono::milliseconds(1), [this] { return m_signalled; });
    }
}
