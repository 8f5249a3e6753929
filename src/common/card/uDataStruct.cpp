/*
 * Fills records from 64-bit numbers, refusing a number that does not fit its field instead of
 * cutting it. The narrowing functions all go through CheckedField, which throws a
 * RecordFieldException naming the field. The Init functions for numeric records build a whole
 * temporary and assign it last, directly or through InitClockSetRecord, while the setters change
 * single fields of a record that already exists.
 */
#include "card/uDataStruct.h"
#include "card/uCardRecordTexts.h"

#include <algorithm>

namespace {

qint64 CheckedField(qint64 value, qint64 low, qint64 high, const char *field)
{
    if (value < low || value > high)
        throw RecordFieldException(CardRecordTexts::FieldRange.Text({QLatin1String(field), value, low, high}));
    return value;
}

} // namespace

std::uint8_t RecordByte(qint64 value, const char *field)
{
    return std::uint8_t(CheckedField(value, 0, 0xFF, field));
}

std::uint16_t RecordWord(qint64 value, const char *field)
{
    return std::uint16_t(CheckedField(value, 0, 0xFFFF, field));
}

std::uint32_t RecordDoubleWord(qint64 value, const char *field)
{
    return std::uint32_t(CheckedField(value, 0, 0xFFFFFFFF, field));
}

// Takes both the signed and the unsigned reading of a byte: -1 and 255 are each accepted and both
// store 0xFF, while -129 and 256 are refused.
std::uint8_t RecordSignedByte(qint64 value, const char *field)
{
    return std::uint8_t(CheckedField(value, -0x80, 0xFF, field));
}

std::uint16_t RecordSignedWord(qint64 value, const char *field)
{
    return std::uint16_t(CheckedField(value, -0x8000, 0xFFFF, field));
}

void ELEMENTPARADCB::SetStart(qint64 x, qint64 y)
{
    StartX = RecordSignedWord(x, "StartX");
    StartY = RecordSignedWord(y, "StartY");
}

void ELEMENTPARADCB::SetLocusCount(qint64 count)
{
    LocusCount = RecordWord(count, "LocusCount");
}

void ELEMENTPARADCB::SetIconIndex(qint64 index)
{
    IconIndex = RecordWord(index, "IconIndex");
}

void LOCUSPARADCB::SetMove(qint64 dx, qint64 dy)
{
    // The checked dx is held back until dy has passed as well, so a refused move changes neither
    // byte.
    const std::uint8_t x = RecordSignedByte(dx, "dx");
    Bytes[1] = RecordSignedByte(dy, "dy");
    Bytes[0] = x;
}

void LOCUSPARADCB::SetTail(qint64 frames)
{
    Tail = RecordWord(frames, "Tail");
}

QByteArray NAMEPARADCB::NameText() const
{
    // A name without a zero byte yields the whole array, since find then returns its end.
    const auto end = std::find(Name.begin(), Name.end(), std::uint8_t(0));
    return QByteArray(reinterpret_cast<const char *>(Name.data()), end - Name.begin());
}

// The record holds height and width before X and Y, unlike the parameters. Braces evaluate left to
// right, so with several bad values the message names the first in record order.
void InitRectangleRecord(RECTANGULARPARADCB &record, qint64 x, qint64 y, qint64 width,
                         qint64 height)
{
    // Every value is checked before any field changes, so a refused fill leaves the record.
    const RECTANGULARPARADCB filled{RecordWord(height, "Height"), RecordWord(width, "Width"),
                                    RecordWord(x, "X"), RecordWord(y, "Y")};
    record = filled;
}

void InitShowRecord(SHOWPARADCB &record, qint64 b0, qint64 b1, qint64 b2, qint64 b3, qint64 b4,
                    qint64 b5, qint64 b6, qint64 b7)
{
    const SHOWPARADCB filled{0,
                             {RecordByte(b0, "ShowBytes[0]"), RecordByte(b1, "ShowBytes[1]"),
                              RecordByte(b2, "ShowBytes[2]"), RecordByte(b3, "ShowBytes[3]"),
                              RecordByte(b4, "ShowBytes[4]"), RecordByte(b5, "ShowBytes[5]"),
                              RecordByte(b6, "ShowBytes[6]"), RecordByte(b7, "ShowBytes[7]")}};
    record = filled;
}

void InitShowExRecord(SHOWPARAEXDCB &record, qint64 x, qint64 y)
{
    const SHOWPARAEXDCB filled{RecordWord(x, "X"), RecordWord(y, "Y"), 0, 0};
    record = filled;
}

void InitIconRecord(ICOPARADCB &record, qint64 width, qint64 height)
{
    const ICOPARADCB filled{0, RecordWord(width, "Width"), RecordWord(height, "Height")};
    record = filled;
}

void ClearElementRecord(ELEMENTPARADCB &record)
{
    record = ELEMENTPARADCB{};
}

// Zeroes Bytes and Tail too, so it has to run before SetMove and SetTail, not after them.
void InitLocusRecord(LOCUSPARADCB &record, qint64 value)
{
    const LOCUSPARADCB filled{RecordWord(value, "Value"), {}, 0};
    record = filled;
}

void CopyLocusRecord(const LOCUSPARADCB &source, LOCUSPARADCB &destination)
{
    destination.Value = source.Value;
    destination.Bytes = source.Bytes;
    destination.Tail = source.Tail;
}

namespace {

std::uint8_t BorderDirectionBits(int direction)
{
    switch (direction) {
    case 0: return 0x20;
    case 1: return 0x40;
    case 3: return 0x21;
    case 4: return 0x41;
    case 5: return 0x01;
    default: return 0x00; // direction 2 and any unknown one move without extra bits
    }
}

} // namespace

// A disabled border gets a flag byte of 0 whatever its direction, yet width, height and speed are
// still checked and stored. When enabled, 0x80 is joined with the direction's bits: direction 3
// gives 0x80 | 0x21 = 0xA1, and direction 2 gives plain 0x80.
void InitBorderRecord(BORDERPARADCB &record, qint64 width, qint64 height, qint64 speed,
                      int direction, bool enabled)
{
    const std::uint8_t flags = enabled ? std::uint8_t(0x80 | BorderDirectionBits(direction)) : 0;
    const BORDERPARADCB filled{0, RecordByte(width, "Width"), RecordByte(height, "Height"),
                               RecordByte(speed, "Speed"), flags};
    record = filled;
}

// The checks cover field widths, not the calendar, so zero is accepted for a part the caller does
// not have; InitDateTimeRecord and InitTimeRecord rely on this.
void InitClockSetRecord(DATETIMEPARADCB &record, qint64 year, qint64 month, qint64 day,
                        qint64 weekDay, qint64 hour, qint64 minute, qint64 second)
{
    const DATETIMEPARADCB filled{RecordWord(year, "Year"), RecordByte(month, "Month"),
                                 RecordByte(day, "Day"), RecordByte(weekDay, "WeekDay"),
                                 RecordByte(hour, "Hour"), RecordByte(minute, "Minute"),
                                 RecordByte(second, "Second")};
    record = filled;
}

void InitDateTimeRecord(DATETIMEPARADCB &record, qint64 dayByte, QDate date, QTime time)
{
    const bool hasDate = date.isValid();
    // An invalid QTime reports -1 for its parts, which RecordByte would refuse, so a missing time
    // is written as zeros instead.
    const bool hasTime = time.isValid();
    InitClockSetRecord(record, hasDate ? date.year() : 0, hasDate ? date.month() : 0,
                       hasDate ? date.day() : 0, dayByte, hasTime ? time.hour() : 0,
                       hasTime ? time.minute() : 0, hasTime ? time.second() : 0);
}

void InitTimeRecord(DATETIMEPARADCB &record, qint64 hour, qint64 minute, qint64 second)
{
    InitClockSetRecord(record, 0, 0, 0, 0, hour, minute, second);
}

void InitNameRecord(NAMEPARADCB &record, QByteArrayView name)
{
    // Everything from the first NUL on is dropped before the length check, so AB, NUL, CD counts
    // as 2 bytes and is stored as AB.
    const qsizetype nul = name.indexOf('\0');
    const QByteArrayView text = nul < 0 ? name : name.first(nul);
    // The name needs its terminating NUL inside the 16 bytes; a longer one would either
    // run past the record or reach the card cut, so the build stops here.
    if (text.size() > qsizetype(NAMEPARADCB::NameBytes) - 1)
        throw RecordFieldException(CardRecordTexts::NameTooLong.Text({QString::fromLatin1(text), text.size()}));
    // Clearing the whole field first supplies the terminator and removes what an earlier, longer
    // name left: AB written over ABCDE would otherwise read back as ABCDE.
    record.Name.fill(0);
    std::copy(text.begin(), text.end(), record.Name.begin());
}
