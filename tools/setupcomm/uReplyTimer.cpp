/*
 * Turns each expired wait into a resend or a time-out, and then stands still until Start is
 * called.
 */
#include "uReplyTimer.h"

ReplyTimer::ReplyTimer(SendSlot &slot, QObject *parent) : QObject(parent), m_slot(slot)
{
    m_timer.setInterval(DefaultTickMs);
    connect(&m_timer, &QTimer::timeout, this, &ReplyTimer::OnTick);
}

void ReplyTimer::Start()
{
    m_ticks = 0;
    m_timer.start();
}

void ReplyTimer::Stop()
{
    m_ticks = 0;
    m_timer.stop();
}

void ReplyTimer::OnTick()
{
    if (++m_ticks <= TicksPerWait)
        return;
    // Cleared and stopped before the signal, so a directly connected handler that calls Start
    // keeps its new wait.
    m_ticks = 0;
    m_timer.stop();
    if (++m_slot.ResendCount <= MaxResends)
        Q_EMIT Resend();
    else
        Q_EMIT TimedOut();
}
