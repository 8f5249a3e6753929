/*
 * Builds a frame around the payload a subclass supplies: "QDB", eight direction digits, the code,
 * the payload length, the payload, "QDE" and a checksum. Code 1001 with direction flag 0 and no
 * payload gives "QDB0001000010010000QDEB4".
 */
#include "uProtocolBase.h"

#include "uProtocolError.h"
#include "uCardFileTexts.h"

namespace {

void PutDecimal4(QByteArray &frame, int value)
{
    // Padding never shortens, so a value above 9999 would widen the field and shift what follows.
    frame.append(QByteArray::number(value).rightJustified(4, '0'));
}

} // namespace

ProtocolBase::ProtocolBase(std::uint16_t code, int directionFlag)
    : m_code(code), m_directionFlag(directionFlag ? 1 : 0)
{
}

QByteArray ProtocolBase::Checksum(const char *data, qsizetype count)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += static_cast<unsigned char>(data[i]);
    // Only the low byte of the sum counts: 0x4B4 gives "B4", 0x105 gives "05".
    return QByteArray::number(sum & 0xFF, 16).toUpper().rightJustified(2, '0');
}

QByteArray ProtocolBase::Build() const
{
    const QByteArray payload = Payload();
    if (payload.size() > MaxPayloadLength)
        throw EProtocolError(CardFileTexts::BufferTooLarge.Text(
            {qint64(payload.size() + FrameOverhead), qint64(MaxPayloadLength + FrameOverhead)}));
    QByteArray frame;
    frame.reserve(payload.size() + FrameOverhead);
    frame.append("QDB");
    frame.append(m_directionFlag == 0 ? "00010000" : "00000001");
    PutDecimal4(frame, m_code);
    PutDecimal4(frame, static_cast<int>(payload.size()));
    frame.append(payload);
    frame.append("QDE");
    // Covers everything so far, end marker included, so it has to be appended last.
    frame.append(Checksum(frame.constData(), frame.size()));
    return frame;
}
