#pragma once

#include <QByteArray>

#include <cstdint>

// One frame of the card protocol:
//   "QDB", two direction fields, four-digit code, four-digit payload length, payload,
//   "QDE", two upper-case hex digits of the 8-bit sum of everything before them.
// Direction flag 0 marks requests to cards, 1 requests to the cluster server and every
// reply. Subclasses supply the payload.
class ProtocolBase
{
public:
    static constexpr int FrameOverhead = 24;
    // The length fields hold four decimal digits.
    static constexpr int MaxPayloadLength = 9999;

    explicit ProtocolBase(std::uint16_t code, int directionFlag = 0);
    virtual ~ProtocolBase() = default;
    ProtocolBase(const ProtocolBase &) = delete;
    ProtocolBase &operator=(const ProtocolBase &) = delete;

    std::uint16_t Code() const { return m_code; }
    int DirectionFlag() const { return m_directionFlag; }
    void SetDirectionFlag(int flag) { m_directionFlag = flag ? 1 : 0; }

    // The whole frame; raises EProtocolError when the payload does not fit the frame.
    QByteArray Build() const;

    // The 8-bit sum of bytes, as the two upper-case hex digits of the trailer.
    static QByteArray Checksum(const char *data, qsizetype count);
    // The same two digits into digits[0..1], without an allocation: every packet of an
    // upload and every reply is summed.
    static void ChecksumDigits(const char *data, qsizetype count, char digits[2]);

protected:
    virtual QByteArray Payload() const = 0;

private:
    std::uint16_t m_code;
    int m_directionFlag;
};
