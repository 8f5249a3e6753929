#include "uFrameClock.h"

TTimerFrameClock::TTimerFrameClock()
{
    m_timer.setSingleShot(true);
    // Stay times and speeds are whole milliseconds the user chose; coarse timers would
    // stretch fast previews by up to 5 %.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The tick may schedule the next one, so it runs from a copy.
        const std::function<void()> tick = std::move(m_tick);
        m_tick = nullptr;
        if (tick)
            tick();
    });
}

void TTimerFrameClock::Schedule(int milliseconds, std::function<void()> tick)
{
    m_tick = std::move(tick);
    m_timer.start(qMax(0, milliseconds));
}

void TTimerFrameClock::Cancel()
{
    m_timer.stop();
    m_tick = nullptr;
}
