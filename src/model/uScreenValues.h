#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class TMonitorInfo;

// One screen's values as every copy taken for work elsewhere carries them: the screen-
// parameter file's source, the matrix builds' screen, the content snapshot and the card
// commands' snapshot each are this record and what is theirs alone. Filled in one place
// (Of), so a value added here reaches all of them.
struct TScreenValues
{
    QString Name;
    int Width = 0;
    int Height = 0;
    int ColorMode = 0;   // 0 single, 1 double, 2 full colour
    int ColorGrayed = 0; // 1: 32 grey levels, 2: 256, other: none
    float GammaReviseValue = 1.0f;
    QString CardModel;    // "Z7" packs its words high byte first
    int DotFrequency = 0; // effective values (automatic ones already derived)
    int LineBlanking = 0;
    int InterlaceControl = 0;
    QString Ip;
    QString SubnetMask;
    QString Gateway;
    int Port = 0;
    int ScanSetIndex = -1;
    // The screen's copy of its scan set is a user set (wizard files in the Orvix folder).
    bool UserScanSet = false;
    qint32 Delay = 6;         // seconds a card command waits for its reply
    qint32 FrameLength = 512; // bytes of one file packet frame
    quint8 OpenScreen = 1;
    QDateTime Timing; // the clock value to set
    quint8 AutoBright = 0;
    qint32 BrightValue = 0;
    QString ScheduleText; // timed on/off text of the display record

    static TScreenValues Of(const TMonitorInfo &screen);

    bool operator==(const TScreenValues &) const = default;
};
