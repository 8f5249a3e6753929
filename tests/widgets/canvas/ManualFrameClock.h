#pragma once

#include "canvas/uFrameClock.h"

#include <functional>
#include <vector>

// A clock the test steps by hand: it records each interval it is asked for and runs the
// pending tick when told to.
class TManualFrameClock : public IFrameClock
{
public:
    void Schedule(int milliseconds, std::function<void()> tick) override
    {
        Intervals.push_back(milliseconds);
        m_pending = std::move(tick);
    }
    void Cancel() override { m_pending = nullptr; }
    bool Pending() const { return static_cast<bool>(m_pending); }
    // Runs the pending tick; false when none was pending.
    bool Step()
    {
        if (!m_pending)
            return false;
        auto tick = std::move(m_pending);
        m_pending = nullptr;
        tick();
        return true;
    }
    // Steps until nothing is pending or the limit is reached; the number of steps.
    int Run(int limit = 100000)
    {
        int steps = 0;
        while (steps < limit && Step())
            ++steps;
        return steps;
    }

    std::vector<int> Intervals;

private:
    std::function<void()> m_pending;
};
