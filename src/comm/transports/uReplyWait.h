#pragma once

#include <condition_variable>
#include <mutex>

class QEventLoop;

// The event a transport waits on for a reply. Unlike a polling wait it sleeps in the
// waiting thread's own event loop, so a socket or serial port living on that thread is
// served the moment it is readable, and Set from another thread (a receive thread, a
// cancel from the interface) wakes the wait at once. A thread without an event loop
// waits on a condition instead.
class TReplyWait
{
public:
    TReplyWait() = default;
    TReplyWait(const TReplyWait &) = delete;
    TReplyWait &operator=(const TReplyWait &) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // True once set, false when timeoutMs passed first.
    bool Wait(int timeoutMs);

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_set = false;
    QEventLoop *m_loop = nullptr;
};
