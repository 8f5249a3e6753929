#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Splits of the letter-coded field lists and schedules in card and cluster replies.
class CommonHelper
{
public:
    // Parts between ",", empty parts skipped (the rest behind the last comma is kept).
    static QStringList SplitByComma(const QString &text);
    // The same for any of the 8-bit separator characters.
    static QStringList SplitByChars(const QString &text, const QByteArray &separators);
    // Parts between "-", empty parts skipped: the fields of a schedule.
    static QStringList SplitByDash(const QString &text);
    // 2, 4, 8 ... 8192: the 13 flag bits of a screen's on/off schedule.
    static std::vector<uint16_t> GetPowersOfTwo();
};
