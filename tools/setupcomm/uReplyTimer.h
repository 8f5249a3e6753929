#pragma once

#include "uSetupFrames.h"

#include <QObject>
#include <QTimer>

// The wait for a card's reply: a 50 ms tick counted up to 100 (about five seconds); when
// the count passes that, the outstanding frame is due again, at most twice, and the third
// expiry is the time-out. The resend count lives in the send slot, so clearing the slot
// starts the next request with a fresh count.
class ReplyTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTickMs = 50;
    static constexpr int TicksPerWait = 100;
    static constexpr int MaxResends = 2;

    explicit ReplyTimer(SendSlot &slot, QObject *parent = nullptr);

    // Ticks from 0 and runs (again).
    void Start();
    void Stop();
    bool IsRunning() const { return m_timer.isActive(); }
    int Ticks() const { return m_ticks; }
    // Shorter ticks let tests sit out a wait in a fraction of the time.
    void SetTickInterval(int ms) { m_timer.setInterval(ms); }

Q_SIGNALS:
    // The slot's frame is due again (resend count 1 or 2).
    void Resend();
    // The third wait ran out; the request is over.
    void TimedOut();

private:
    void OnTick();

    SendSlot &m_slot;
    QTimer m_timer;
    int m_ticks = 0;
};
