#pragma once

#include <QChar>
#include <QString>

// The key filter of numeric edit boxes: the key as it may pass, or QChar(0) for a refused
// key, which the edit then ignores. Backspace and digits pass; "-" only as the first
// character of a text that has none yet; "." only once, and not in front of a "-".
QChar FilterNumericKey(const QString &text, int caret, QChar key);
