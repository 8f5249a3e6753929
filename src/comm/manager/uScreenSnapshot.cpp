#include "manager/uScreenSnapshot.h"

#include "uCommunicationParameter.h"
#include "uDisplayInfo.h"
#include "uMonitorInfo.h"

TScreenSnapshot TScreenSnapshot::Take(const TCommunicationParameter &communication, const TDisplayInfo &display,
                                      const TMonitorInfo *screen)
{
    TScreenSnapshot snapshot;
    snapshot.Screen = screen;
    snapshot.Target = TTransportTarget::From(communication.ProtocolType(), communication.CurrentParameter());
    snapshot.Delay = communication.Delay();
    snapshot.FrameLength = communication.FrameLength();
    snapshot.OpenScreen = display.OpenScreen();
    snapshot.Timing = display.Timing();
    snapshot.AutoBright = display.AutoBright();
    snapshot.BrightValue = display.BrightValue();
    snapshot.ScheduleText = display.GetScheduleText();
    return snapshot;
}

TScreenSnapshot TScreenSnapshot::Take(const TMonitorInfo &screen)
{
    return Take(screen.CommunicationParameter(), screen.DisplayInfo(), &screen);
}
