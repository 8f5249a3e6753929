#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

// Cuts text at every separator. A part in front of a separator is kept unless it is empty
// and skipEmpty is set; the rest behind the last separator is always kept, also when
// empty. An empty text gives an empty list, a text without separator the text itself.
QStringList SplitToStringList(const QString &text, QChar separator, bool skipEmpty);
QStringList SplitToStringArray(const QString &text, QChar separator, bool skipEmpty);

// Tries the characters in the given order and answers the 1-based position of the first
// occurrence of the first one that occurs at all; 0 when none occurs.
int FindAnyChar(const QString &text, std::span<const QChar> chars);
int FindAnyChar(const QString &text, std::initializer_list<QChar> chars);

// The same cutting rule as SplitToStringList, cutting at whichever of the characters
// comes first.
QStringList SplitByChars(const QString &text, std::span<const QChar> chars, bool skipEmpty);
QStringList SplitByChars(const QString &text, std::initializer_list<QChar> chars, bool skipEmpty);

// The text with fill appended up to length characters; a longer text is left as it is.
QString PadRight(const QString &text, int length, QChar fill);
