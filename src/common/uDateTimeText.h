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
// A date-time is a calendar date plus a time of day to the second, held as a QDateTime in
// local time (Qt's default time zone handling). Its zero value, the "no date" of older files and card
// texts, is ZeroDate() at midnight; an invalid QDateTime counts as that value too.
class DateTimeText
{
public:
    static constexpr const char *kPattern = "yyyy-MM-dd HH:mm:ss";

    static QDateTime Zero();
    static bool IsZero(const QDateTime &value);

    // The stored text of a value; an invalid value is written as the zero value.
    static QString Format(const QDateTime &value);

    // A stored text back to a date-time; false (and value untouched) when the text is not
    // exactly of the stored form or names no real date and time.
    static bool Parse(const QString &text, QDateTime &value);

    // A date and a time of day joined into a value, milliseconds dropped.
    static QDateTime Combine(const QDate &date, const QTime &time);
};
