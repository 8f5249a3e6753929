#pragma once

#include "files/uCardFileBuffer.h"
#include "card/uDataStruct.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

// The play schedule of one program: timed play between two date-times, or a play value.
struct TCardSchedule
{
    bool Timed = false;
    DATETIMEPARADCB Start;
    DATETIMEPARADCB End;
    std::uint32_t PlayValue = 0;
};

// The on-file forms of the records inside card files, little-endian field by field. The
// writers of records with an offset answer where that offset stands, for patching.
class DataStructBinaryWriter
{
public:
    using TName16 = std::array<char, 16>;

    // 16 bytes: the low bytes of at most 15 UTF-16 units, zero-filled. A name that needs
    // more stops the build: the card would read another file's name.
    static TName16 ToName16(const QString &text);
    static void WriteName16(TCardFileBuffer &buffer, const QString &text);
    // UINT32 placeholder 0 for the member's offset, then the 16 name bytes.
    static qsizetype WriteDirectoryEntry(TCardFileBuffer &buffer, const QString &name);

    // X, Y, Width, Height.
    static void WriteRegionRect(TCardFileBuffer &buffer, const RECTANGULARPARADCB &rect);
    // Stored order: Height, Width, X, Y.
    static void WriteRectangleRecord(TCardFileBuffer &buffer, const RECTANGULARPARADCB &rect);
    // Placeholder for the border frames' offset, then width, height, speed, flags.
    static qsizetype WriteBorderHead(TCardFileBuffer &buffer, const BORDERPARADCB &border);
    static qsizetype WriteShowRecord(TCardFileBuffer &buffer, const SHOWPARADCB &show);
    static void WriteShowExRecord(TCardFileBuffer &buffer, const SHOWPARAEXDCB &extension);
    static qsizetype WriteIconRecord(TCardFileBuffer &buffer, const ICOPARADCB &icon);
    static qsizetype WriteElementRecord(TCardFileBuffer &buffer, const ELEMENTPARADCB &element);
    static void WriteLocusRecord(TCardFileBuffer &buffer, const LOCUSPARADCB &locus);
    static void WriteDateTimeRecord(TCardFileBuffer &buffer, const DATETIMEPARADCB &value);
    static void WriteSchedule(TCardFileBuffer &buffer, const TCardSchedule &schedule);
    static void WriteBytes(TCardFileBuffer &buffer, const QByteArray &bytes);

    // A date-time with the week day 0 = Sunday .. 6 = Saturday.
    static DATETIMEPARADCB WithWeekDay(const QDateTime &value);

private:
    // Writes a record in stored order and answers where it stands.
    template <class Record>
    static qsizetype Put(TCardFileBuffer &buffer, const Record &record)
    {
        const qsizetype at = buffer.Position();
        const auto bytes = record.ToBytes();
        buffer.PutBytes(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        return at;
    }
};
