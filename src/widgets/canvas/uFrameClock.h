#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// What paces an animator: one pending call at a time, on the interface thread. The
// program uses a QTimer; tests step a clock of their own.
class IFrameClock
{
public:
    virtual ~IFrameClock() = default;
    // Calls Tick once after Milliseconds (0: on the next turn of the event loop). A new call
    // replaces the pending one.
    virtual void Schedule(int milliseconds, std::function<void()> tick) = 0;
    virtual void Cancel() = 0;
};

class TTimerFrameClock : public QObject, public IFrameClock
{
    Q_OBJECT
public:
    TTimerFrameClock();
    void Schedule(int milliseconds, std::function<void()> tick) override;
    void Cancel() override;

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};
