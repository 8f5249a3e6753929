#pragma once

#include "uCardFileError.h"
#include "uCardFileTexts.h"

#include <QString>

#include <cstdint>
#include <type_traits>

// A value that does not fit its card-file field stops the build with a message naming
// what it belongs to and the limit; the card would otherwise read a wrapped value.
template <class Int>
Int CheckedField(std::int64_t value, const QString &what)
{
    constexpr std::int64_t low = std::is_signed_v<Int> ? INT64_C(-1) << (8 * sizeof(Int) - 1) : 0;
    constexpr std::int64_t high = std::is_signed_v<Int>
                                      ? (INT64_C(1) << (8 * sizeof(Int) - 1)) - 1
                                      : (INT64_C(1) << (8 * sizeof(Int))) - 1;
    if (value < low || value > high)
        throw ECardFileError(CardFileTexts::FieldRange.Text({what, qint64(value), qint64(low), qint64(high)}));
    return static_cast<Int>(value);
}

inline std::uint8_t CheckedByte(std::int64_t value, const QString &what)
{
    return CheckedField<std::uint8_t>(value, what);
}

inline std::uint16_t CheckedUInt16(std::int64_t value, const QString &what)
{
    return CheckedField<std::uint16_t>(value, what);
}

// The longest stay a card holds: its byte counts fifths of a second.
constexpr std::int64_t kMaxStaySeconds = 255 / 5;

// A stay time in fifths of a second for the card's byte; one the byte cannot hold stops
// the build, naming the region and the longest stay the card can hold (the build adds
// the program).
inline std::uint8_t CheckedStayFifths(std::int64_t fifths, const QString &region)
{
    if (fifths < 0 || fifths > 255)
        throw ECardFileError(CardFileTexts::StayTooLong.Text(
            {region, QString::number(double(fifths) / 5.0), qint64(kMaxStaySeconds)}));
    return static_cast<std::uint8_t>(fifths);
}
