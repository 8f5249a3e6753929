#include "uLetterCodedText.h"

#include "uDateTimeText.h"

#include <QLocale>

QStringList TLetterCodedText::Items(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool TLetterCodedText::ReadInt(const QString &value, qint64 min, qint64 max, qint64 &out)
{
    const QString trimmed = value.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        const bool sign = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'));
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok, 10);
    if (!ok || number < min || number > max)
        return false;
    out = number;
    return true;
}

namespace {

QDateTime TryPatterns(const QString &text, const QStringList &datePatterns)
{
    const QLocale c = QLocale::c();
    for (const QString &pattern : datePatterns) {
        QDateTime read = c.toDateTime(text, pattern + QStringLiteral(" HH:mm:ss"));
        if (read.isValid())
            return read;
        const QDate date = c.toDate(text, pattern);
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    return QDateTime();
}

} // namespace

QDateTime TLetterCodedText::ReadDateTime(const QString &value)
{
    const QString text = value.trimmed();
    QDateTime read = text.contains(QLatin1Char('-'))
                         ? TryPatterns(text, {QStringLiteral("yyyy-M-d")})
                         : TryPatterns(text, {QStringLiteral("M/d/yyyy"), QStringLiteral("M/d/yy")});
    if (read.isValid())
        return read;
    const QTime time = QLocale::c().toTime(text, QStringLiteral("H:m:s"));
    if (time.isValid())
        return DateTimeText::Combine(DateTimeText::Zero().date(), time);
    return DateTimeText::Zero();
}
