#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// Finds card replies in a byte stream, one byte at a time, keeping its place across reads
// and datagrams. A reply is "QDB", the first direction field 0000 (the card's answer), a
// second direction field, the reply code, the data length (four decimal digits each), the
// data, "QDE" and the two hexadecimal digits of the low 8 bits of the sum of every byte
// before them. After a complete reply the reader holds it, ignoring further bytes, until
// the owner has taken it and calls Reset.
class ReplyReader
{
public:
    // The largest reply the setup tools read is the 188-byte network block; a length above
    // this abandons the frame.
    static constexpr int Capacity = 1024;
    static constexpr int StateComplete = 255;

    // True when this byte completed a reply.
    bool Feed(std::uint8_t byte);
    void Reset();
    // Feeds every byte; onReply(code, data) runs for each reply the bytes complete.
    template <class F>
    void FeedBytes(const QByteArray &bytes, F onReply)
    {
        for (const char byte : bytes)
            if (Feed(static_cast<std::uint8_t>(byte)))
                onReply(ReplyCode(), Data());
    }

    int State() const { return m_state; }
    bool IsComplete() const { return m_state == StateComplete; }
    int FirstDirection() const { return m_direction1; }
    int SecondDirection() const { return m_direction2; }
    int ReplyCode() const { return m_code; }
    int DataLength() const { return m_length; }
    QByteArray Data() const;

private:
    void Restart(std::uint8_t byte);
    bool Marker(std::uint8_t byte, const char *marker, int next);
    bool Decimal(std::uint8_t byte, int &value);
    bool Hex(std::uint8_t byte);

    int m_state = 0;
    int m_position = 0;
    unsigned m_sum = 0;
    int m_direction1 = 0;
    int m_direction2 = 0;
    int m_code = 0;
    int m_length = 0;
    unsigned m_checksum = 0;
    std::array<char, Capacity> m_data{};
};
