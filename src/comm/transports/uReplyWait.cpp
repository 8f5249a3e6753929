/*
 * Holds a flag that one thread waits for and others set. Wait sleeps in a local event loop, or on
 * the condition when the thread has no event dispatcher, and Set wakes both kinds. The flag stays
 * set until Reset, so a Set that comes before Wait is not lost.
 */
#include "transports/uReplyWait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <chrono>

void TReplyWait::Set()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_set = true;
    // The pointer is non-null only during an event-loop wait. Wait clears it under this same lock
    // before the loop is destroyed, so the loop is alive here.
    if (m_loop) {
        // From the waiting thread itself (a reply read while it waits) the loop can end
        // at once; from another thread it is told through its event queue.
        if (QThread::currentThread() == m_loop->thread())
            m_loop->quit();
        else
            QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
    m_changed.notify_all();
}

void TReplyWait::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_set = false;
}

bool TReplyWait::IsSet() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_set;
}

bool TReplyWait::Wait(int timeoutMs)
{
    if (QThread::currentThread()->eventDispatcher() == nullptr) {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; });
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Testing the flag and publishing the loop under one lock leaves no gap in which Set could
        // go unnoticed.
        if (m_set)
            return true;
        m_loop = &loop;
    }
    timer.start(timeoutMs);
    loop.exec();
    std::lock_guard<std::mutex> guard(m_lock);
    m_loop = nullptr;
    // The flag decides, not what ended the loop: a Set that arrives just as the timer fires still
    // counts.
    return m_set;
}
