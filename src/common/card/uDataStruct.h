#pragma once

#include "card/uRecordBytes.h"
#include "uTextException.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <cstdint>

// The fixed-size records in which the matrix builders describe a region's content to the
// controller card, and the small records of the card files' heads. Each record has its
// fields in stored order, ToBytes/FromBytes in that order (little-endian), and a layout
// checked at compile time. Values are narrowed to their fields only through the checked
// helpers below: a value that does not fit stops the build with a clear message instead
// of reaching the card wrapped.

// A value that does not fit its record field, or a name that does not fit 16 bytes.
class RecordFieldException : public TTextException
{
public:
    using TTextException::TTextException;
};

// Checked narrowing for the record fields; field names the field in the message.
std::uint8_t RecordByte(qint64 value, const char *field);
std::uint16_t RecordWord(qint64 value, const char *field);
std::uint32_t RecordDoubleWord(qint64 value, const char *field);
// Fields that carry signed values in two's complement: -128..255 and -32768..65535.
std::uint8_t RecordSignedByte(qint64 value, const char *field);
std::uint16_t RecordSignedWord(qint64 value, const char *field);

// The region rectangle in LED pixels, stored as Height, Width, X, Y.
struct RECTANGULARPARADCB
{
    static constexpr std::size_t ByteSize = 8;
    std::uint16_t Height = 0;
    std::uint16_t Width = 0;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U16(Height).U16(Width).U16(X).U16(Y).Finish();
    }
    static constexpr RECTANGULARPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        RECTANGULARPARADCB record;
        record.Height = r.U16();
        record.Width = r.U16();
        record.X = r.U16();
        record.Y = r.U16();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const RECTANGULARPARADCB &) const = default;
};

// How one page of a region is shown: the page's data offset (patched by the writer) and
// eight show bytes (effect, 0, speed, stay time x 5, four zeros as the builders fill it).
struct SHOWPARADCB
{
    static constexpr std::size_t ByteSize = 12;
    std::uint32_t Offset = 0;
    std::array<std::uint8_t, 8> ShowBytes{};

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U32(Offset).Bytes(ShowBytes).Finish();
    }
    static constexpr SHOWPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        SHOWPARADCB record;
        record.Offset = r.U32();
        record.ShowBytes = r.Bytes<8>();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const SHOWPARADCB &) const = default;
};

// The placement extra of one page: X, Y and two reserved zero words.
struct SHOWPARAEXDCB
{
    static constexpr std::size_t ByteSize = 8;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
    std::uint16_t Reserved1 = 0;
    std::uint16_t Reserved2 = 0;

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U16(X).U16(Y).U16(Reserved1).U16(Reserved2).Finish();
    }
    static constexpr SHOWPARAEXDCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        SHOWPARAEXDCB record;
        record.X = r.U16();
        record.Y = r.U16();
        record.Reserved1 = r.U16();
        record.Reserved2 = r.U16();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const SHOWPARAEXDCB &) const = default;
};

// One element image of a dynamic effect.
struct ICOPARADCB
{
    static constexpr std::size_t ByteSize = 8;
    std::uint32_t Offset = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U32(Offset).U16(Width).U16(Height).Finish();
    }
    static constexpr ICOPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        ICOPARADCB record;
        record.Offset = r.U32();
        record.Width = r.U16();
        record.Height = r.U16();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const ICOPARADCB &) const = default;
};

// One moving element of a dynamic effect: where its path lies, how many steps it has,
// where it starts and which image it shows first.
struct ELEMENTPARADCB
{
    static constexpr std::size_t ByteSize = 12;
    std::uint32_t Offset = 0;
    std::uint16_t LocusCount = 0;
    std::uint16_t StartX = 0;
    std::uint16_t StartY = 0;
    std::uint16_t IconIndex = 0;

    // Elements may start outside the region: starts are stored in two's complement.
    void SetStart(qint64 x, qint64 y);
    void SetLocusCount(qint64 count);
    void SetIconIndex(qint64 index);
    std::int16_t SignedStartX() const { return std::int16_t(StartX); }
    std::int16_t SignedStartY() const { return std::int16_t(StartY); }

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>()
            .U32(Offset)
            .U16(LocusCount)
            .U16(StartX)
            .U16(StartY)
            .U16(IconIndex)
            .Finish();
    }
    static constexpr ELEMENTPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        ELEMENTPARADCB record;
        record.Offset = r.U32();
        record.LocusCount = r.U16();
        record.StartX = r.U16();
        record.StartY = r.U16();
        record.IconIndex = r.U16();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const ELEMENTPARADCB &) const = default;
};

// One step of an element's path. Value: the image shown from this step on when the show
// flag is set; 0xFFFF with all else 0 hides the element; 0 with all else 0 changes
// nothing. Bytes: dx, dy (signed pixels per frame), show flag, 0. Tail: frames covered
// (0 covers one frame).
struct LOCUSPARADCB
{
    static constexpr std::size_t ByteSize = 8;
    static constexpr std::uint16_t HiddenValue = 0xFFFF;
    std::uint16_t Value = 0;
    std::array<std::uint8_t, 4> Bytes{};
    std::uint16_t Tail = 0;

    // dx and dy from -128 to 127 (the card also reads 255 as -1, so 128..255 pass as is).
    void SetMove(qint64 dx, qint64 dy);
    void SetShow(bool show) { Bytes[2] = show ? 1 : 0; }
    void SetTail(qint64 frames);
    std::int8_t Dx() const { return std::int8_t(Bytes[0]); }
    std::int8_t Dy() const { return std::int8_t(Bytes[1]); }
    bool Show() const { return Bytes[2] == 1; }

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U16(Value).Bytes(Bytes).U16(Tail).Finish();
    }
    static constexpr LOCUSPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        LOCUSPARADCB record;
        record.Value = r.U16();
        record.Bytes = r.Bytes<4>();
        record.Tail = r.U16();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const LOCUSPARADCB &) const = default;
};

// The moving border of a region or program. Flags: 0 when off, else 0x80 plus the
// direction bits.
struct BORDERPARADCB
{
    static constexpr std::size_t ByteSize = 8;
    std::uint32_t Offset = 0;
    std::uint8_t Width = 0;
    std::uint8_t Height = 0;
    std::uint8_t Speed = 0;
    std::uint8_t Flags = 0;

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U32(Offset).U8(Width).U8(Height).U8(Speed).U8(Flags).Finish();
    }
    static constexpr BORDERPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        BORDERPARADCB record;
        record.Offset = r.U32();
        record.Width = r.U8();
        record.Height = r.U8();
        record.Speed = r.U8();
        record.Flags = r.U8();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const BORDERPARADCB &) const = default;
};

// A calendar time of a schedule or of the clock setting, or a time of day.
struct DATETIMEPARADCB
{
    static constexpr std::size_t ByteSize = 8;
    std::uint16_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::uint8_t WeekDay = 0;
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
    std::uint8_t Second = 0;

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>()
            .U16(Year)
            .U8(Month)
            .U8(Day)
            .U8(WeekDay)
            .U8(Hour)
            .U8(Minute)
            .U8(Second)
            .Finish();
    }
    static constexpr DATETIMEPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        DATETIMEPARADCB record;
        record.Year = r.U16();
        record.Month = r.U8();
        record.Day = r.U8();
        record.WeekDay = r.U8();
        record.Hour = r.U8();
        record.Minute = r.U8();
        record.Second = r.U8();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const DATETIMEPARADCB &) const = default;
};

// An entry of a card file's member directory: the member's offset (patched by the
// directory writer) and its name in 8-bit characters, NUL-filled.
struct NAMEPARADCB
{
    static constexpr std::size_t ByteSize = 20;
    static constexpr std::size_t NameBytes = 16;
    std::uint32_t Offset = 0;
    std::array<std::uint8_t, NameBytes> Name{};

    // The name's bytes up to the first NUL.
    QByteArray NameText() const;

    constexpr std::array<std::uint8_t, ByteSize> ToBytes() const
    {
        return TRecordWriter<ByteSize>().U32(Offset).Bytes(Name).Finish();
    }
    static constexpr NAMEPARADCB FromBytes(std::span<const std::uint8_t, ByteSize> bytes)
    {
        TRecordReader<ByteSize> r(bytes);
        NAMEPARADCB record;
        record.Offset = r.U32();
        record.Name = r.Bytes<NameBytes>();
        r.ExpectEnd();
        return record;
    }
    bool operator==(const NAMEPARADCB &) const = default;
};

static_assert(RecordLayoutIsExact<RECTANGULARPARADCB>());
static_assert(RecordLayoutIsExact<SHOWPARADCB>());
static_assert(RecordLayoutIsExact<SHOWPARAEXDCB>());
static_assert(RecordLayoutIsExact<ICOPARADCB>());
static_assert(RecordLayoutIsExact<ELEMENTPARADCB>());
static_assert(RecordLayoutIsExact<LOCUSPARADCB>());
static_assert(RecordLayoutIsExact<BORDERPARADCB>());
static_assert(RecordLayoutIsExact<DATETIMEPARADCB>());
static_assert(RecordLayoutIsExact<NAMEPARADCB>());

// Fill routines: each overwrites every field it names and allocates nothing.
void InitRectangleRecord(RECTANGULARPARADCB &record, qint64 x, qint64 y, qint64 width,
                         qint64 height);
void InitShowRecord(SHOWPARADCB &record, qint64 b0, qint64 b1, qint64 b2, qint64 b3, qint64 b4,
                    qint64 b5, qint64 b6, qint64 b7);
void InitShowExRecord(SHOWPARAEXDCB &record, qint64 x, qint64 y);
void InitIconRecord(ICOPARADCB &record, qint64 width, qint64 height);
void ClearElementRecord(ELEMENTPARADCB &record);
void InitLocusRecord(LOCUSPARADCB &record, qint64 value);
void CopyLocusRecord(const LOCUSPARADCB &source, LOCUSPARADCB &destination);
void InitBorderRecord(BORDERPARADCB &record, qint64 width, qint64 height, qint64 speed,
                      int direction, bool enabled);
// Year, month and day of the date (zeros for a null date), the day byte as given, hour,
// minute and second of the time.
void InitDateTimeRecord(DATETIMEPARADCB &record, qint64 dayByte, QDate date, QTime time);
void InitTimeRecord(DATETIMEPARADCB &record, qint64 hour, qint64 minute, qint64 second);
void InitClockSetRecord(DATETIMEPARADCB &record, qint64 year, qint64 month, qint64 day,
                        qint64 weekDay, qint64 hour, qint64 minute, qint64 second);
// The name's bytes up to its first NUL, then NUL up to 16 bytes; Offset is left as it
// was. A name of more than 15 bytes raises: it is never cut.
void InitNameRecord(NAMEPARADCB &record, QByteArrayView name);
