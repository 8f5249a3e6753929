#pragma once

#include "uCardFileBuffer.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

// A calendar time as the card files hold it: UINT16 year, then month, day, a day byte,
// hour, minute and second.
struct TCardDateTime
{
    std::uint16_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::uint8_t WeekDay = 0; // a week-day mask in schedules, 0 = Sunday .. 6 elsewhere
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
    std::uint8_t Second = 0;

    // The day byte is given by the caller.
    static TCardDateTime From(const QDateTime &value, std::uint8_t weekDay);
    // Week day 0 = Sunday .. 6 = Saturday.
    static TCardDateTime WithWeekDay(const QDateTime &value);
    // A time of day alone: the date fields stay 0.
    static TCardDateTime TimeOfDay(const QTime &time);
};

// The play schedule of one program: timed play between two date-times, or a play value.
struct TCardSchedule
{
    bool Timed = false;
    TCardDateTime Start;
    TCardDateTime End;
    std::uint32_t PlayValue = 0;
};

// The on-file forms of the small records inside card files, little-endian field by field.
class DataStructBinaryWriter
{
public:
    using TName16 = std::array<char, 16>;

    // 16 bytes: the low bytes of at most 15 UTF-16 units, zero-filled. A name that needs
    // more stops the build: the card would read another file's name.
    static TName16 ToName16(const QString &text);
    static void WriteName16(TCardFileBuffer &buffer, const QString &text);
    // UINT32 placeholder 0 for the member's offset, then the 16 name bytes.
    static void WriteDirectoryEntry(TCardFileBuffer &buffer, const QString &name);
    static void WriteDateTimeRecord(TCardFileBuffer &buffer, const TCardDateTime &value);
    static void WriteSchedule(TCardFileBuffer &buffer, const TCardSchedule &schedule);
    static void WriteBytes(TCardFileBuffer &buffer, const QByteArray &bytes);
};
