#pragma once

// The region files of a digital clock and an analogue dial made the obvious way: the same
// pictures drawn with the same QPainter and QFont calls (96 DPI, no antialiasing, on black),
// their words packed plainly, the records written straight into the file's bytes. No flash
// border shows; colours are Windows values (0x00BBGGRR) as regions store them.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

// The settings every region file starts from.
struct TPlainRegion
{
    int X = 0, Y = 0, Width = 0, Height = 0;
    QString Face;
    int PointSize = 12;
    std::array<std::uint8_t, 4> TimeOffset{}; // ahead flag, hours, minutes, seconds
    int BorderSpeed = 0;                      // stored even while the border is off
};

// A clock as a new region lays it out: date (YYYY/MM/DD), Chinese week day and 24-hour time
// (HH:MM:SS) stacked without gaps, centred, no label, at Moment.
struct TPlainClock
{
    TPlainRegion Region;
    quint32 DateColour = 255, WeekColour = 255, TimeColour = 255;
    QDateTime Moment;
};

struct TPlainPen
{
    int Width = 1;
    quint32 Colour = 255;
};

// A dial with its label under the centre (no label offsets) and hands at least one wide;
// the second hand is always one wide.
struct TPlainDial
{
    TPlainRegion Region;
    QString Label; // empty: none
    quint32 LabelColour = 255;
    TPlainPen HourTick, Tick369, MinuteTick, HourHand, MinuteHand;
    quint32 SecondHandColour = 255;
};

QByteArray PlainClockFile(const TPlainClock &clock, int planes);
QByteArray PlainDialFile(const TPlainDial &dial, int planes);
