#include "uDateTimeText.h"

#include <QLocale>

QDateTime DateTimeText::Zero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0));
}

bool DateTimeText::IsZero(const QDateTime &value)
{
    return value == Zero();
}

QString DateTimeText::Format(const QDateTime &value)
{
    const QDateTime shown = value.isValid() ? value : Zero();
    return QLocale::c().toString(shown, QLatin1String(kPattern));
}

bool DateTimeText::Parse(const QString &text, QDateTime &value)
{
    const QDateTime read = QLocale::c().toDateTime(text.trimmed(), QLatin1String(kPattern));
    if (!read.isValid())
        return false;
    value = read;
    return true;
}

QDateTime DateTimeText::Combine(const QDate &date, const QTime &time)
{
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()));
}
