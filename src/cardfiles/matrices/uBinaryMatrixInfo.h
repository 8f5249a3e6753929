#pragma once

#include "card/uDataStruct.h"
#include "card/uDigitalsInfo.h"
#include "bitplanes/uWordList.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What a matrix builder hands to a card-file writer: the region rectangle, the flash
// border, and BodySize, the exact body length of the file this record becomes.
class BinaryMatrixInfo
{
public:
    virtual ~BinaryMatrixInfo() = default;

    QString Name; // the region or program, for messages
    RECTANGULARPARADCB Rect;
    BORDERPARADCB BorderRecord;
    TWordLists BorderWords; // one list per border frame; empty when the border is off
    std::int64_t BodySize = 0;
};

// The result of the dynamic text and dynamic background builders: moving elements with
// their images and paths, kept alive together with the effect that made them.
class DynamicBinaryMatrixInfo : public BinaryMatrixInfo
{
public:
    std::shared_ptr<void> Effect;
    std::int64_t FrameCount = 0;
    std::vector<ELEMENTPARADCB> Elements;
    std::vector<ICOPARADCB> Icons;
    std::vector<std::vector<LOCUSPARADCB>> Loci; // one path per element, same order
    TWordLists ElementWords;                     // one list per icon, same order
    std::int64_t Speed = 0;
    std::int64_t Delay = 0; // stay time x 5 for dynamic text, 0 for backgrounds

    std::int64_t LocusCount() const;
    // Element, image and locus sections plus the image words.
    std::int64_t SectionBytes() const;
};

// Pages of a text or picture region.
class HyperTextMatrixInfo : public BinaryMatrixInfo
{
public:
    std::vector<SHOWPARADCB> ShowRecords;
    TWordLists PageWords;
    std::vector<SHOWPARAEXDCB> ShowExRecords;
};

// One glyph set of a clock: the glyph box and one word list per glyph.
class DateTimeCharactersInfo
{
public:
    std::uint8_t GlyphWidth = 0;
    std::uint8_t GlyphHeight = 0;
    TWordLists GlyphWords;
};

class ClockBinaryMatrixInfo : public BinaryMatrixInfo
{
public:
    ClockBinaryMatrixInfo() = default;
    ClockBinaryMatrixInfo(qint64 x, qint64 y, qint64 width, qint64 height);

    std::array<std::uint8_t, 4> TimeOffset{}; // ahead flag, hours, minutes, seconds
    std::uint16_t Flags = 0;
    DateTimeCharactersInfo DateChars; // "0".."9"
    DateTimeCharactersInfo WeekChars; // seven names, Sunday first
    DateTimeCharactersInfo TimeChars; // "0".."9"
    std::array<std::uint16_t, 8> DatePositions{};
    std::array<std::uint16_t, 2> WeekPosition{};
    std::array<std::uint16_t, 6> TimePositions{};
    TWordList StillWords;
};

class DialBinaryMatrixInfo : public BinaryMatrixInfo
{
public:
    std::array<std::uint8_t, 4> TimeOffset{};
    TWordList FaceWords;
    std::vector<RECTANGULARPARADCB> HourHands;
    std::vector<RECTANGULARPARADCB> MinuteHands;
    std::vector<RECTANGULARPARADCB> SecondHands;
    TWordLists HourHandWords;
    TWordLists MinuteHandWords;
    TWordLists SecondHandWords;
};

class TimingBinaryMatrixInfo : public BinaryMatrixInfo
{
public:
    std::array<std::uint8_t, 4> LabelWidths{}; // day, hour, minute, second unit labels
    std::uint16_t Flags = 0;
    DATETIMEPARADCB Target; // week day 0 = Sunday
    DigitalsInfo Digits;    // "0".."9"; the origin is inside the inner area
    TWordList ImageWords;
    std::uint16_t UnitsWidth = 0;
    std::uint16_t UnitsHeight = 0;
    TWordList UnitsWords;
};

class TempretureBinaryMatrixInfo : public BinaryMatrixInfo
{
public:
    std::uint16_t Value = 0; // correction x 10, two's complement
    std::uint16_t Flags = 0;
    DigitalsInfo Digits; // "0".."9", ".", "-"
    TWordList ImageWords;
    std::uint16_t UnitWidth = 0;
    std::uint16_t UnitHeight = 0;
    TWordList UnitWords;

    // Delt x 10 truncated toward zero, as the file stores it.
    static std::uint16_t ValueOf(double delt);
};
