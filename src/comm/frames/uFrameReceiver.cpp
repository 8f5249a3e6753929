/*
 * Cuts reply frames out of a buffer that grows piece by piece. Feed appends the new bytes and then
 * works on the front of the buffer: CheckAt judges the frame there, and by its verdict Feed
 * returns the frame, drops bytes up to the next marker, or waits for more after LookAhead has
 * searched behind it. Each turn of that loop returns or shortens the buffer, so it ends.
 */
#include "frames/uFrameReceiver.h"

#include "frames/uProtocolBase.h"
#include "frames/uProtocolCodes.h"

#include <cstring>

namespace {

constexpr qsizetype kOverhead = ProtocolBase::FrameOverhead;

// Four ASCII digits at data, or -1.
int ReadDecimal4(const char *data)
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return -1;
        value = value * 10 + (data[i] - '0');
    }
    return value;
}

} // namespace

void TFrameReceiver::Reset(int expectedCode)
{
    m_buffer.clear();
    m_expected = expectedCode;
    m_rejected = 0;
    m_damagedAnswers = 0;
}

bool TFrameReceiver::IsWanted(int code) const
{
    return m_expected < 0 ? ProtocolCodes::IsAcceptedCode(code) : code == m_expected;
}

TFrameReceiver::Check TFrameReceiver::CheckAt(qsizetype pos, Frame &frame, qsizetype &length) const
{
    const qsizetype available = m_buffer.size() - pos;
    if (available < kOverhead)
        return Check::Incomplete;
    const char *p = m_buffer.constData() + pos;
    if (std::memcmp(p, "QDB", 3) != 0 || std::memcmp(p + 3, "00000001", 8) != 0)
        return Check::Unsound;
    const int code = ReadDecimal4(p + 11);
    const int payloadLength = ReadDecimal4(p + 15);
    if (code < 0 || payloadLength < 0 || !ProtocolCodes::IsAcceptedCode(code))
        return Check::Unsound;
    // Four digits cap the payload at 9999, so a header damaged into a long length waits for at
    // most 10023 bytes.
    length = payloadLength + kOverhead;
    if (available < length)
        return Check::Incomplete;
    if (std::memcmp(p + 19 + payloadLength, "QDE", 3) != 0)
        return Check::DamagedWhole;
    char sum[2];
    // The sum runs from the begin marker through "QDE": 19 header bytes, the payload and 3 marker
    // bytes. A payload of 2 is summed over 24 bytes, and its digits stand at offsets 24 and 25.
    ProtocolBase::ChecksumDigits(p, 22 + payloadLength, sum);
    if (std::memcmp(p + 22 + payloadLength, sum, 2) != 0)
        return Check::DamagedWhole;
    frame.Code = static_cast<std::uint16_t>(code);
    frame.Payload = QByteArray(p + 19, payloadLength);
    return Check::Sound;
}

void TFrameReceiver::DropToNextMarker()
{
    // The search starts at 1 because the marker at 0 has already been judged; finding it again
    // would keep Feed looping.
    const qsizetype next = m_buffer.indexOf("QDB", 1);
    if (next >= 0) {
        m_buffer.remove(0, next);
        return;
    }
    // Keep a tail that may be the start of a marker still arriving.
    const qsizetype keep = m_buffer.endsWith("QD") ? 2 : (m_buffer.endsWith('Q') ? 1 : 0);
    m_buffer.remove(0, m_buffer.size() - keep);
}

std::optional<TFrameReceiver::Frame> TFrameReceiver::LookAhead(qsizetype &end) const
{
    // The frame at the front waits for more bytes; a complete wanted frame behind it
    // (its header was damaged into a long length) need not wait for them.
    for (qsizetype pos = m_buffer.indexOf("QDB", 1); pos >= 0; pos = m_buffer.indexOf("QDB", pos + 1)) {
        Frame frame;
        qsizetype length = 0;
        if (CheckAt(pos, frame, length) == Check::Sound && IsWanted(frame.Code)) {
            end = pos + length;
            return frame;
        }
    }
    return std::nullopt;
}

std::optional<TFrameReceiver::Frame> TFrameReceiver::Feed(const char *data, qsizetype count)
{
    if (count > 0)
        m_buffer.append(data, count);
    while (m_buffer.size() >= kOverhead) {
        if (!m_buffer.startsWith("QDB")) {
            DropToNextMarker();
            continue;
        }
        Frame frame;
        qsizetype length = 0;
        switch (CheckAt(0, frame, length)) {
        case Check::Incomplete: {
            qsizetype end = 0;
            auto ahead = LookAhead(end);
            // The waiting front frame goes too, with everything up to the end of the found one,
            // and is not counted as rejected.
            if (ahead)
                m_buffer.remove(0, end);
            return ahead;
        }
        // Counted in both totals by falling through. Only the bytes up to the next marker go, not
        // the stated length, since the length itself may be the damaged part.
        case Check::DamagedWhole:
            ++m_damagedAnswers;
            [[fallthrough]];
        case Check::Unsound:
            ++m_rejected;
            DropToNextMarker();
            continue;
        case Check::Sound:
            m_buffer.remove(0, length);
            if (IsWanted(frame.Code))
                return frame;
            ++m_rejected;
            continue;
        }
    }
    return std::nullopt;
}
