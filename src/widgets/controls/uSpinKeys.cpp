/*
 * Judges a key by the first character of its text alone, so a key without text never counts as
 * typing.
 */
#include "uSpinKeys.h"

#include <QKeyEvent>

bool TypesCharacter(const QKeyEvent &key)
{
    const QString text = key.text();
    return !text.isEmpty() && (text.at(0) == QChar(8) || text.at(0).isPrint());
}
