#pragma once

#include "transports/uTransportTarget.h"
#include "uScreenValues.h"

class TMonitorInfo;

// What card commands need of a screen, copied on the interface thread before a worker
// starts: the transport, and of the screen's values the time-out, frame size and the display
// values the commands send. The worker's commands change only this copy; replies come back
// as plain values.
struct TScreenSnapshot : TScreenValues
{
    const TMonitorInfo *Screen = nullptr; // identity handed back in results, never read
    TTransportTarget Target;

    static TScreenSnapshot Take(const TMonitorInfo &screen);
};
