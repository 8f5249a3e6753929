#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The one text form of stored date-times: "yyyy-MM-dd HH:mm:ss" (24-hour clock, seconds,
// no milliseconds), written and read with the C locale so that project files and card
// texts never depend on the system's date settings.
//
// A date-time is a calendar date plus a time of day to the second, held as a QDateTime in
// local time (Qt's default spec). Its zero value, the "no date" of older files and card
// texts, is 1899-12-30 00:00:00.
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
