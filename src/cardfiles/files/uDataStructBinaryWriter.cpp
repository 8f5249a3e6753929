/*
 * Turns card records into the byte layout that the file writers append to a TCardFileBuffer,
 * keeping no state between calls. Whole records go through Put, which notes the position, appends
 * the record's bytes and answers that position. Where a record holds an offset, the caller gets
 * the position back, goes on appending, and patches the placeholder once it knows where the data
 * landed.
 */
#include "files/uDataStructBinaryWriter.h"

#include "uCardFileError.h"
#include "uCardFileTexts.h"

DataStructBinaryWriter::TName16 DataStructBinaryWriter::ToName16(const QString &text)
{
    // Starts out all zero, and the text is capped at 15 units, so the last byte stays 0 and ends
    // the name.
    TName16 name{};
    if (text.size() > 15)
        throw ECardFileError(CardFileTexts::NameTooLong.Text({text}));
    for (qsizetype i = 0; i < text.size(); ++i) {
        name[static_cast<std::size_t>(i)] = static_cast<char>(text[i].unicode() & 0xFF);
        // A unit whose low byte is 0, such as U+0100, ends the name early; the bytes after it stay
        // zero.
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

qsizetype DataStructBinaryWriter::WriteDirectoryEntry(TCardFileBuffer &buffer, const QString &name)
{
    const qsizetype at = buffer.Position();
    buffer.PutUInt32(0);
    WriteName16(buffer, name);
    return at;
}

// Written field by field because Put would give the stored order, which has the size before the
// position.
void DataStructBinaryWriter::WriteRegionRect(TCardFileBuffer &buffer, const RECTANGULARPARADCB &rect)
{
    buffer.PutUInt16(rect.X);
    buffer.PutUInt16(rect.Y);
    buffer.PutUInt16(rect.Width);
    buffer.PutUInt16(rect.Height);
}

void DataStructBinaryWriter::WriteRectangleRecord(TCardFileBuffer &buffer,
                                                  const RECTANGULARPARADCB &rect)
{
    Put(buffer, rect);
}

qsizetype DataStructBinaryWriter::WriteBorderHead(TCardFileBuffer &buffer, const BORDERPARADCB &border)
{
    // A copy, so that the caller's record keeps its Offset while the file gets a zero placeholder.
    BORDERPARADCB head = border;
    head.Offset = 0;
    return Put(buffer, head);
}

qsizetype DataStructBinaryWriter::WriteShowRecord(TCardFileBuffer &buffer, const SHOWPARADCB &show)
{
    return Put(buffer, show);
}

void DataStructBinaryWriter::WriteShowExRecord(TCardFileBuffer &buffer, const SHOWPARAEXDCB &extension)
{
    Put(buffer, extension);
}

qsizetype DataStructBinaryWriter::WriteIconRecord(TCardFileBuffer &buffer, const ICOPARADCB &icon)
{
    return Put(buffer, icon);
}

qsizetype DataStructBinaryWriter::WriteElementRecord(TCardFileBuffer &buffer,
                                                     const ELEMENTPARADCB &element)
{
    return Put(buffer, element);
}

void DataStructBinaryWriter::WriteLocusRecord(TCardFileBuffer &buffer, const LOCUSPARADCB &locus)
{
    Put(buffer, locus);
}

void DataStructBinaryWriter::WriteDateTimeRecord(TCardFileBuffer &buffer, const DATETIMEPARADCB &v)
{
    Put(buffer, v);
}

void DataStructBinaryWriter::WriteSchedule(TCardFileBuffer &buffer, const TCardSchedule &schedule)
{
    if (schedule.Timed) {
        WriteDateTimeRecord(buffer, schedule.Start);
        WriteDateTimeRecord(buffer, schedule.End);
    } else {
        buffer.PutUInt32(schedule.PlayValue);
        // Brings the 4-byte play value up to 16 bytes; the word after that tells a reader which
        // form it has.
        buffer.PutZeros(12);
    }
    buffer.PutUInt16(schedule.Timed ? 1 : 0);
    buffer.PutUInt16(0);
}

void DataStructBinaryWriter::WriteBytes(TCardFileBuffer &buffer, const QByteArray &bytes)
{
    buffer.PutBytes(bytes);
}

DATETIMEPARADCB DataStructBinaryWriter::WithWeekDay(const QDateTime &value)
{
    DATETIMEPARADCB record;
    const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
    // Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 makes Sunday 0 and keeps
    // Saturday 6. An invalid date gets week day 0.
    InitDateTimeRecord(record, value.date().isValid() ? value.date().dayOfWeek() % 7 : 0,
                       value.date(), time);
    return record;
}
