/*
 * Cuts, searches and pads strings; the splitting functions all end in the span form of
 * SplitByChars, so they share one cutting rule.
 */
#include "uTextSplit.h"

#include <algorithm>

namespace {

// Position of the earliest of the characters from 'from' on, -1 when none occurs.
qsizetype FindFirstOf(const QString &text, qsizetype from, std::span<const QChar> chars)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (std::find(chars.begin(), chars.end(), text.at(i)) != chars.end())
            return i;
    return -1;
}

} // namespace

QStringList SplitByChars(const QString &text, std::span<const QChar> chars, bool skipEmpty)
{
    QStringList parts;
    // Without this return the tail below would add one empty part.
    if (text.isEmpty())
        return parts;
    qsizetype start = 0;
    // For "a,,b" the cuts are at 1 and 2; the second has start 2 and gives an empty part, dropped
    // when skipEmpty is set.
    for (qsizetype cut = FindFirstOf(text, 0, chars); cut >= 0; cut = FindFirstOf(text, start, chars)) {
        if (cut > start || !skipEmpty)
            parts.append(text.mid(start, cut - start));
        start = cut + 1;
    }
    parts.append(text.mid(start));
    return parts;
}

QStringList SplitByChars(const QString &text, std::initializer_list<QChar> chars, bool skipEmpty)
{
    return SplitByChars(text, std::span<const QChar>(chars.begin(), chars.size()), skipEmpty);
}

QStringList SplitToStringList(const QString &text, QChar separator, bool skipEmpty)
{
    // The span views the by-value parameter, which lives until the call returns.
    return SplitByChars(text, std::span<const QChar>(&separator, 1), skipEmpty);
}

QStringList SplitToStringArray(const QString &text, QChar separator, bool skipEmpty)
{
    return SplitToStringList(text, separator, skipEmpty);
}

int FindAnyChar(const QString &text, std::span<const QChar> chars)
{
    // The order of chars decides, not the position in the text: "a;b,c" with ',' before ';' gives
    // 4, not 2.
    for (QChar c : chars) {
        const qsizetype at = text.indexOf(c);
        if (at >= 0)
            return static_cast<int>(at + 1);
    }
    return 0;
}

int FindAnyChar(const QString &text, std::initializer_list<QChar> chars)
{
    return FindAnyChar(text, std::span<const QChar>(chars.begin(), chars.size()));
}

QString PadRight(const QString &text, int length, QChar fill)
{
    // A zero or negative length also returns here, so the fill count below is at least 1.
    if (text.size() >= length)
        return text;
    return text + QString(length - text.size(), fill);
}
