#pragma once

#include "files/uBinaryFileBase.h"

#include <QDateTime>
#include <QTime>

#include <cstdint>

// The display settings of a screen and which of them go with the next drive export
// (status byte 2).
struct TDcfSource
{
    std::uint8_t BrightnessStatus = 0;
    std::uint8_t TimingStatus = 0;
    std::uint8_t OcStatus = 0;
    bool AutoBright = false;
    int BrightValue = 0;
    bool EnableAutoOpenScreen = false;
    QTime AutoOpenScreenTime;
    QTime AutoCloseScreenTime;
    QDateTime Timing; // the clock value to set
};

// The display-control file (42 bytes, removable drives only): brightness, timed on and
// off and a clock setting, each applied by the card only when its flag is set.
class DCFBinaryFile : public BinaryFileBase
{
public:
    explicit DCFBinaryFile(const TDcfSource &display);

    static std::uint16_t Flags(const TDcfSource &display);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &) override { ThrowNotImplemented("System.NotImplemented"); }

private:
    TDcfSource m_display;
};
