/*
 * Three splits that only choose the separators for one shared free function, and a list of
 * single-bit values.
 */
#include "uCommonHelper.h"

#include "uTextSplit.h"

QStringList CommonHelper::SplitByComma(const QString &text)
{
    // The leading :: selects the free function; without it the lookup would stop at the class's
    // own SplitByChars.
    return ::SplitByChars(text, {QLatin1Char(',')}, true);
}

QStringList CommonHelper::SplitByChars(const QString &text, const QByteArray &separators)
{
    std::vector<QChar> wide;
    wide.reserve(static_cast<std::size_t>(separators.size()));
    for (char c : separators)
        wide.push_back(QLatin1Char(c));
    return ::SplitByChars(text, wide, true);
}

QStringList CommonHelper::SplitByDash(const QString &text)
{
    return ::SplitByChars(text, {QLatin1Char('-')}, true);
}

std::vector<uint16_t> CommonHelper::GetPowersOfTwo()
{
    std::vector<uint16_t> powers;
    // Bit 0 is left out.
    for (int bit = 1; bit <= 13; ++bit)
        powers.push_back(static_cast<uint16_t>(1u << bit));
    return powers;
}
