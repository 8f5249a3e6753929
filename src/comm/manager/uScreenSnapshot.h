#pragma once

#include "transports/uTransportTarget.h"

#include <QDateTime>
#include <QString>

class TCommunicationParameter;
class TDisplayInfo;
class TMonitorInfo;

// What card commands need of a screen, copied on the interface thread before a worker
// starts: the transport, time-out and frame size, and the display values the commands
// send. The worker's commands change only this copy; replies come back as plain values.
struct TScreenSnapshot
{
    const TMonitorInfo *Screen = nullptr; // identity handed back in results, never read
    TTransportTarget Target;
    qint32 Delay = 6;          // seconds
    qint32 FrameLength = 512;  // bytes of one file packet frame
    quint8 OpenScreen = 1;
    QDateTime Timing;          // the clock value to set
    quint8 AutoBright = 0;
    qint32 BrightValue = 0;
    QString ScheduleText;      // timed on/off text of the display record

    static TScreenSnapshot Take(const TCommunicationParameter &communication, const TDisplayInfo &display,
                                const TMonitorInfo *screen = nullptr);
    static TScreenSnapshot Take(const TMonitorInfo &screen);
};
