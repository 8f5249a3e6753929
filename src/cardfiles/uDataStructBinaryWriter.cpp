/*
 * Turns Qt dates, times and names into the fixed-size records of card files and appends them to a
 * TCardFileBuffer. The From, WithWeekDay and TimeOfDay conversions fill a TCardDateTime, which
 * WriteDateTimeRecord puts out as 8 bytes; WriteSchedule builds on that. The order of the Put
 * calls is the file layout.
 */
#include "uDataStructBinaryWriter.h"

#include "uCardFileError.h"

TCardDateTime TCardDateTime::From(const QDateTime &value, std::uint8_t weekDay)
{
    const QDate d = value.date();
    const QTime t = value.time();
    TCardDateTime r;
    r.Year = static_cast<std::uint16_t>(d.year());
    r.Month = static_cast<std::uint8_t>(d.month());
    r.Day = static_cast<std::uint8_t>(d.day());
    r.WeekDay = weekDay;
    r.Hour = static_cast<std::uint8_t>(t.hour());
    r.Minute = static_cast<std::uint8_t>(t.minute());
    r.Second = static_cast<std::uint8_t>(t.second());
    return r;
}

TCardDateTime TCardDateTime::WithWeekDay(const QDateTime &value)
{
    // Qt counts Monday as 1 to Sunday as 7, so the remainder turns Sunday into 0 and leaves
    // Saturday at 6.
    return From(value, static_cast<std::uint8_t>(value.date().dayOfWeek() % 7));
}

TCardDateTime TCardDateTime::TimeOfDay(const QTime &time)
{
    TCardDateTime r;
    r.Hour = static_cast<std::uint8_t>(time.hour());
    r.Minute = static_cast<std::uint8_t>(time.minute());
    r.Second = static_cast<std::uint8_t>(time.second());
    return r;
}

DataStructBinaryWriter::TName16 DataStructBinaryWriter::ToName16(const QString &text)
{
    TName16 name{};
    // Refusing 16 units keeps the last byte zero, so the name always ends inside its field.
    if (text.size() > 15)
        throw ECardFileError(
            QStringLiteral("文件名“%1”超过 15 个字符，卡无法识别。").arg(text));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Keeps the low byte only: U+0141 becomes 0x41. A low byte of zero ends the name early.
        name[static_cast<std::size_t>(i)] = static_cast<char>(text[i].unicode() & 0xFF);
        if (name[static_cast<std::size_t>(i)] == 0)
            break;
    }
    return name;
}

void DataStructBinaryWriter::WriteName16(TCardFileBuffer &buffer, const QString &text)
{
    const TName16 name = ToName16(text);
    buffer.PutBytes(name.data(), 16);
}

void DataStructBinaryWriter::WriteDirectoryEntry(TCardFileBuffer &buffer, const QString &name)
{
    buffer.PutUInt32(0);
    WriteName16(buffer, name);
}

void DataStructBinaryWriter::WriteDateTimeRecord(TCardFileBuffer &buffer, const TCardDateTime &v)
{
    buffer.PutUInt16(v.Year);
    buffer.PutByte(v.Month);
    buffer.PutByte(v.Day);
    buffer.PutByte(v.WeekDay);
    buffer.PutByte(v.Hour);
    buffer.PutByte(v.Minute);
    buffer.PutByte(v.Second);
}

// Both forms take 20 bytes: two 8-byte records, or a 4-byte value plus 12 zeros, then the 2-byte
// timed flag and 2 zero bytes.
void DataStructBinaryWriter::WriteSchedule(TCardFileBuffer &buffer, const TCardSchedule &schedule)
{
    if (schedule.Timed) {
        WriteDateTimeRecord(buffer, schedule.Start);
        WriteDateTimeRecord(buffer, schedule.End);
    } else {
        buffer.PutUInt32(schedule.PlayValue);
        buffer.PutZeros(12);
    }
    buffer.PutUInt16(schedule.Timed ? 1 : 0);
    buffer.PutUInt16(0);
}

void DataStructBinaryWriter::WriteBytes(TCardFileBuffer &buffer, const QByteArray &bytes)
{
    buffer.PutBytes(bytes);
}
