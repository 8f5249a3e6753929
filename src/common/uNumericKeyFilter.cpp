/*
 * Judges the key against the text before the edit: for "-5" with the caret at 0, both "-" and "."
 * are refused.
 */
#include "uNumericKeyFilter.h"

QChar FilterNumericKey(const QString &text, int caret, QChar key)
{
    const QChar refused(0);
    if (key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    const bool hasMinus = text.contains(QLatin1Char('-'));
    if (key == QLatin1Char('-'))
        return !hasMinus && caret == 0 ? key : refused;
    if (key == QLatin1Char('.'))
        return !text.contains(QLatin1Char('.')) && !(hasMinus && caret == 0) ? key : refused;
    return refused;
}
