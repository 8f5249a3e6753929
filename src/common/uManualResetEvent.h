#pragma once

#include <condition_variable>
#include <mutex>

// A manual-reset event. SetEvent and ResetEvent may be called from any thread; WaitFor
// keeps the waiting thread's own event queue running (objects living on that thread,
// such as a serial port opened there, receive their events meanwhile).
class ManualResetEvent
{
public:
    explicit ManualResetEvent(bool initialState = false) : m_signalled(initialState) {}
    ManualResetEvent(const ManualResetEvent &) = delete;
    ManualResetEvent &operator=(const ManualResetEvent &) = delete;

    void SetEvent();
    void ResetEvent();
    bool IsSet() const;

    // True as soon as the event is found signalled; false once more than timeoutMs have
    // passed since the call began. A negative time-out tests once; 0 tests twice. Between
    // tests the thread's pending events are processed and it waits at most 1 ms.
    bool WaitFor(int timeoutMs);

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_signalled;
};
