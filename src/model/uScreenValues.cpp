/*
 * Flattens a live screen and its nested communication, network, display, card and scan-set objects
 * into one plain record for work done elsewhere.
 */
#include "uScreenValues.h"

#include "uMonitorInfo.h"

// The record holds values and no pointer or reference to the screen, so a copy already taken does
// not follow later edits of the screen.
TScreenValues TScreenValues::Of(const TMonitorInfo &screen)
{
    const TCommunicationParameter &communication = screen.CommunicationParameter();
    const TNetWorkParameterInfo &network = communication.NetWorkParameter();
    const TDisplayInfo &display = screen.DisplayInfo();
    // Designated initialisers must stand in the order the struct declares its fields; a field left
    // out here still compiles and silently keeps its default.
    return {.Name = screen.Name(),
            .Width = screen.Width(),
            .Height = screen.Height(),
            .ColorMode = screen.ColorMode(),
            .ColorGrayed = screen.ColorGrayed(),
            .GammaReviseValue = screen.GammaReviseValue(),
            .CardModel = screen.ControlCardInfo().Model(),
            .DotFrequency = screen.GetDotFrequency(),
            .LineBlanking = screen.GetLineBlanking(),
            .InterlaceControl = screen.InterlaceControl(),
            .Ip = network.Ip(),
            .SubnetMask = network.SubnetMask(),
            .Gateway = network.Gateway(),
            .Port = network.Port(),
            .ScanSetIndex = screen.ScanSetIndex(),
            .UserScanSet = screen.ScanSet().IsUserScanSet(),
            .Delay = communication.Delay(),
            .FrameLength = communication.FrameLength(),
            .OpenScreen = display.OpenScreen(),
            .Timing = display.Timing(),
            .AutoBright = display.AutoBright(),
            .BrightValue = display.BrightValue(),
            .ScheduleText = display.GetScheduleText()};
}
