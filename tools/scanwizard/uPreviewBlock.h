/*
 * Holds the preview parameters directly in their 10-byte wire form, so the block can be sent
 * without a separate packing step. Setters write into the byte array and getters read back from
 * it; there is no second copy to keep in step. A page normally changes a few fields and leaves the
 * rest as they were.
 */
#pragma once

#include <QByteArray>

#include <cstdint>

// The payload of every preview command (code 60): what the card should light so that the
// operator can compare the board with the choice on the current page.
class PreviewBlock
{
public:
    static constexpr int Size = 10;
    static constexpr std::uint8_t Marker = 0xA5;

    enum SubCommand : std::uint8_t {
        ShowBasic = 0,
        ShowWiring = 1,
        AllOn = 2,
        AllOff = 3,
        Brighter = 4,
        Darker = 5,
        LightDot = 7,
        Finish = 9,
    };

    enum Flag : std::uint8_t {
        NoRowDecoder = 0x80,
        SefPreviewFlag = 0x40,
        DataInverted = 0x20,
        StrPositive = 0x10,
    };

    // All bytes start at zero, which means dot 0, no marker and command ShowBasic.
    PreviewBlock() : m_bytes(Size, '\0') {}

    const QByteArray &Bytes() const { return m_bytes; }

    // Low byte first: dot 300 is stored as 44 and 1, and read back as 44 | 1 << 8 = 300. Values
    // above 65535 lose their upper bits.
    int Dot() const { return Byte(0) | Byte(1) << 8; }
    void SetDot(int dot)
    {
        SetByte(0, std::uint8_t(dot));
        SetByte(1, std::uint8_t(dot >> 8));
    }
    std::uint8_t MarkerByte() const { return Byte(2); }
    void SetMarker(std::uint8_t marker) { SetByte(2, marker); }
    std::uint8_t Command() const { return Byte(3); }
    void SetCommand(std::uint8_t command) { SetByte(3, command); }
    std::uint8_t Group() const { return Byte(4); }
    void SetGroup(std::uint8_t group) { SetByte(4, group); }
    std::uint8_t Flags() const { return Byte(5); }
    // The other flags stay: clearing 0x80 in 0x90 leaves 0x10.
    void SetFlag(std::uint8_t flag, bool on) { SetByte(5, on ? (Byte(5) | flag) : (Byte(5) & ~flag)); }
    void SetFlags(std::uint8_t flags) { SetByte(5, flags); }
    std::uint8_t Rows() const { return Byte(6); }
    void SetRows(std::uint8_t rows) { SetByte(6, rows); }
    std::uint8_t Wiring() const { return Byte(7); }
    void SetWiring(std::uint8_t wiring) { SetByte(7, wiring); }
    std::uint8_t Colours() const { return Byte(8); }
    void SetColours(std::uint8_t colours) { SetByte(8, colours); }

private:
    // The cast keeps bytes of 0x80 and above, such as the marker 0xA5, from reading as negative
    // where char is signed.
    std::uint8_t Byte(int at) const { return static_cast<std::uint8_t>(m_bytes[at]); }
    void SetByte(int at, int v) { m_bytes[at] = static_cast<char>(v & 0xFF); }

    QByteArray m_bytes;
};
