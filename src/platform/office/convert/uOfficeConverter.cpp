/*
 * Keeps the clock of a running conversion, a deadline that can be restarted, paused, resumed and
 * extended. The sign of m_pausedRemainingMs tells which state holds: negative means the clock runs
 * and m_deadline counts, zero or more means it stands with that much time left. Each method reads
 * or changes both under m_lock, so no thread sees a half-made switch.
 */
#include "office/convert/uOfficeConverter.h"

void TOfficeCancel::StartClock(std::chrono::milliseconds timeLimit)
{
    std::lock_guard guard(m_lock);
    m_deadline = QDeadlineTimer(timeLimit);
    m_pausedRemainingMs = -1;
}

bool TOfficeCancel::Expired() const
{
    std::lock_guard guard(m_lock);
    return m_pausedRemainingMs < 0 && m_deadline.hasExpired();
}

qint64 TOfficeCancel::RemainingMs() const
{
    std::lock_guard guard(m_lock);
    return m_pausedRemainingMs >= 0 ? m_pausedRemainingMs : m_deadline.remainingTime();
}

qint64 TOfficeCancel::OverdueMs() const
{
    std::lock_guard guard(m_lock);
    if (m_pausedRemainingMs >= 0 || !m_deadline.hasExpired())
        return 0;
    return QDeadlineTimer::current().deadline() - m_deadline.deadline();
}

void TOfficeCancel::PauseClock() const
{
    std::lock_guard guard(m_lock);
    if (m_pausedRemainingMs < 0)
        m_pausedRemainingMs = m_deadline.remainingTime();
}

void TOfficeCancel::ResumeClock() const
{
    std::lock_guard guard(m_lock);
    if (m_pausedRemainingMs < 0)
        return;
    m_deadline = QDeadlineTimer(m_pausedRemainingMs);
    m_pausedRemainingMs = -1;
}

void TOfficeCancel::GiveBack(std::chrono::milliseconds time) const
{
    std::lock_guard guard(m_lock);
    // While paused the time joins the stored remainder: 2000 ms left and 500 given back resume as
    // 2500.
    if (m_pausedRemainingMs >= 0)
        m_pausedRemainingMs += time.count();
    else
        m_deadline = QDeadlineTimer(m_deadline.remainingTime() + time.count());
}
