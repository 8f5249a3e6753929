#pragma once

#include <QDateTime>
#include <QString>

// Reads the date and time fields of card replies and cluster lists, whatever the system's
// date settings: "yyyy-mm-dd" when the text holds a "-", else "mm/dd/yyyy", then
// "mm/dd/yy" as a second try; optionally followed by a time "hh:mm[:ss[.zzz]]". A time
// alone gives that time on the zero date (30 December 1899). Numbers may have fewer
// digits than the layout; a two-digit year falls within 50 years before now and 49 after.
// A text that is no date-time gives an invalid QDateTime (the zero value).
QDateTime ParseDateTimeText(const QString &text);

// The date-time value 0 of stored files: 30 December 1899, midnight.
QDate ZeroDate();
