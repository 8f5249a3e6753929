#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The scan-parameter file of a user scan set (548 bytes): which physical dot each of the
// card's 256 dot positions drives, the order of the row lines, the polarity and decoder
// flags and the unit board's geometry. The setup wizard edits one in place, the main
// program renumbers and re-sends it; both go through this class.
class TSefBody
{
public:
    static constexpr qsizetype FileSize = 548;
    static constexpr qsizetype PointTableOffset = 10;
    static constexpr int PointCount = 256;
    static constexpr qsizetype LineOrderOffset = 522;
    static constexpr int LineCount = 16;
    static constexpr qsizetype FlagsOffset = 538;
    static constexpr qsizetype SetNumberOffset = 540;
    static constexpr qsizetype RowsOffset = 542;
    static constexpr qsizetype WiringOffset = 543;
    static constexpr qsizetype KeptOffset = 544;
    static constexpr qsizetype ModuleWidthOffset = 545;
    static constexpr qsizetype EmptyDotsOffset = 546;

    enum Flag : std::uint16_t {
        NoRowDecoder = 0x8000,
        PreviewFlag = 0x4000,
        DataInverted = 0x1000,
        StrPositive = 0x0800,
        EmptyScan = 0x0400,
    };

    // A new file: header set, every field at its default.
    TSefBody();

    // Takes up to 548 bytes as read from a file. A file that is short, carries another
    // header or whose geometry the dot tracing cannot use gets the defaults; the answer
    // tells whether the bytes were taken as they were.
    bool Load(const QByteArray &bytes);
    // Header valid, full length, geometry within the limits the tracing relies on.
    static bool IsValid(const QByteArray &bytes);
    // What is wrong with the bytes, empty when nothing.
    static QString Problem(const QByteArray &bytes);

    void SetDefaults();
    // The screen-parameter file of a new scan set (78 bytes), as the wizard starts it from
    // this file: 1024 x 128, one colour plane, geometry, decoder and polarity from here.
    QByteArray NewScfImage() const;
    void WriteHeader();
    const QByteArray &Bytes() const { return m_bytes; }

    // Point entry k: first row of its block of G rows (high byte), column (low byte).
    std::uint16_t Point(int k) const;
    void SetPoint(int k, std::uint16_t entry);
    std::uint8_t LineOrder(int i) const;
    void SetLineOrder(int i, std::uint8_t row);

    std::uint16_t Flags() const { return GetUInt16(FlagsOffset); }
    void SetFlags(std::uint16_t flags) { SetUInt16(FlagsOffset, flags); }
    std::uint16_t SetNumber() const { return GetUInt16(SetNumberOffset); }
    void SetSetNumber(std::uint16_t number) { SetUInt16(SetNumberOffset, number); }
    int Rows() const { return Byte(RowsOffset); }
    void SetRows(std::uint8_t r) { SetByte(RowsOffset, r); }
    int Wiring() const { return Byte(WiringOffset); }
    void SetWiring(std::uint8_t w) { SetByte(WiringOffset, w); }
    int ModuleWidth() const { return Byte(ModuleWidthOffset); }
    void SetModuleWidth(std::uint8_t w) { SetByte(ModuleWidthOffset, w); }
    int EmptyDots() const { return Byte(EmptyDotsOffset); }
    void SetEmptyDots(std::uint8_t e) { SetByte(EmptyDotsOffset, e); }
    // Scan lines of a data group, R / Wr.
    int Groups() const { return Wiring() ? Rows() / Wiring() : 0; }
    // Dots of one line, empty dots included: (W + E) x Wr.
    int DotsPerLine() const { return (ModuleWidth() + EmptyDots()) * Wiring(); }

private:
    std::uint8_t Byte(qsizetype at) const { return static_cast<std::uint8_t>(m_bytes[at]); }
    void SetByte(qsizetype at, std::uint8_t v) { m_bytes[at] = static_cast<char>(v); }
    std::uint16_t GetUInt16(qsizetype at) const;
    void SetUInt16(qsizetype at, std::uint16_t v);

    QByteArray m_bytes;
};
