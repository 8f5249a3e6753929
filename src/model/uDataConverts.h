#pragma once

// Conversions the card-file writers and card commands apply to screens, programs and
// timers (DecodeDateTimeParts, the grey and colour codes of TMonitorInfo, the schedule
// values of TProgramInfo), and the scratch screen of the cluster dialogs.

#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "regions/uTimerRegionInfo.h"

// A screen's parameters standing alone: the GPRS cluster dialog makes one for each power
// or clock command. (The project table of the same name is a different thing.)
class TScreenInfoScratch : public TMonitorInfo
{
};

inline TDateTimeParts GetDestDateTimeParts(const TTimingRegionInfo &timing)
{
    return DecodeDateTimeParts(timing.DestDateTime());
}
