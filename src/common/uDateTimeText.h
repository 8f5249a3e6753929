#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Reads the date and time fields of card replies and cluster lists, whatever the system's
// date settings: "yyyy-mm-dd" when the text holds a "-", else "mm/dd/yyyy", then
// "mm/dd/yy" as a second try; optionally followed by a time "hh:mm[:ss[.zzz]]". A time
// alone gives that time on the zero date (30 December 1899). Numbers may have fewer
// digits than the layout; a two-digit year falls within 50 years before now and 49 after.
// A text that is no date-time gives an invalid QDateTime (the zero value).
QDateTime ParseDateTimeText(const QString &text);

// The date-time value 0 of stored files: 30 December 1899, midnight.
QDate ZeroDate();

// The one text form of stored date-times: "yyyy-MM-dd HH:mm:ss" (24-hour clock, seconds,
// no milliseconds), written and read with the C locale so that project files never depend
// on the system's date settings.
//
// A date-time is a calendar date plus a time of day: a wall-clock value with no time
// zone, as cards, stored files and the operator know it. It is held as a QDateTime in
// UTC, where every date and time exists exactly once (no missing spring hour, no repeated
// autumn hour), so any value round-trips whatever the system's zone, and spans are plain
// wall-clock differences. A QDateTime in local time or at an offset is taken by its date and time
// fields. The zero value, the "no date" of older files and card texts, is ZeroDate() at
// midnight; an invalid QDateTime counts as that value too.
class DateTimeText
{
public:
    static constexpr const char *kPattern = "yyyy-MM-dd HH:mm:ss";

    static QDateTime Zero();
    static bool IsZero(const QDateTime &value);

    // A wall-clock value of a date and a time of day; invalid when either part is.
    static QDateTime WallClock(const QDate &date, const QTime &time);
    // The date and time fields of any QDateTime as a wall-clock value.
    static QDateTime WallClock(const QDateTime &value);
    // What the system's clock reads now, as a wall-clock value.
    static QDateTime Now();
    // Seconds from one wall-clock value to another, by their fields: across a change of
    // the clocks a day still has 24 hours.
    static qint64 SecondsBetween(const QDateTime &from, const QDateTime &to);

    // The stored text of a value; an invalid value is written as the zero value.
    static QString Format(const QDateTime &value);

    // A stored text back to a date-time; false (and value untouched) when the text is not
    // exactly of the stored form or names no real date and time.
    static bool Parse(const QString &text, QDateTime &value);

    // A date and a time of day joined into a value, milliseconds dropped; an invalid part
    // is taken from the zero value.
    static QDateTime Combine(const QDate &date, const QTime &time);
};
