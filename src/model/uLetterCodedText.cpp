/*
 * Splits a comma-separated card reply into items and converts item values to integers or
 * date-times. The functions are static and share no state. A bad integer is reported by a false
 * return, while an unreadable date-time quietly becomes the zero value.
 */
#include "uLetterCodedText.h"

#include "uCommonHelper.h"
#include "uDateTimeText.h"

QStringList TLetterCodedText::Items(const QString &text)
{
    QStringList items = CommonHelper::SplitByComma(text);
    // The rest behind the last comma is kept even when empty; an item needs its letter.
    items.removeAll(QString());
    return items;
}

bool TLetterCodedText::ReadInt(const QString &value, qint64 min, qint64 max, qint64 &out)
{
    const QString trimmed = value.trimmed();
    // Admits only ASCII digits and one leading sign: "+12" passes, "1-2" does not. An empty text
    // or a lone "-" gets through this loop and is refused by toLongLong through ok.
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
    // Written only on success, so after a false return the caller's variable keeps its old value.
    out = number;
    return true;
}

QDateTime TLetterCodedText::ReadDateTime(const QString &value)
{
    const QDateTime read = ParseDateTimeText(value);
    return read.isValid() ? read : DateTimeText::Zero();
}
