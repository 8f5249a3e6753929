/*
 * Parses card replies with a state machine: m_state is the field expected next and m_position
 * counts the bytes of it already taken. Feed hands marker, decimal and checksum bytes to Marker,
 * Decimal and Hex, and stores data bytes itself. A byte that does not fit its field goes to
 * Restart. m_sum grows as bytes are accepted, so the total to compare is ready once "QDE" has
 * passed.
 */
#include "uReplyReader.h"

namespace {

enum : int {
    sStart = 0,
    sBegin = 1,
    sDirection1 = 2,
    sDirection2 = 3,
    sCode = 4,
    sLength = 5,
    sData = 6,
    sChecksum = 7,
    sEnd = 8,
};

int HexValue(std::uint8_t byte)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return -1;
}

} // namespace

void ReplyReader::Reset()
{
    m_state = sStart;
    m_position = 0;
    m_sum = 0;
}

QByteArray ReplyReader::Data() const
{
    return QByteArray(m_data.data(), m_length);
}

// A frame broken off is given up; the byte that broke it may itself begin the next reply,
// so a stray "Q" right before a real "QDB" does not cost that reply.
void ReplyReader::Restart(std::uint8_t byte)
{
    Reset();
    if (byte == 'Q') {
        m_state = sBegin;
        m_position = 1;
        m_sum = byte;
    }
}

bool ReplyReader::Marker(std::uint8_t byte, const char *marker, int next)
{
    if (byte != static_cast<std::uint8_t>(marker[m_position])) {
        Restart(byte);
        return false;
    }
    m_sum += byte;
    if (++m_position == 3) {
        m_state = next;
        m_position = 0;
    }
    return true;
}

// Four decimal digits; any other byte abandons the frame. True once the field is whole.
bool ReplyReader::Decimal(std::uint8_t byte, int &value)
{
    if (byte < '0' || byte > '9') {
        Restart(byte);
        return false;
    }
    if (m_position == 0)
        value = 0;
    m_sum += byte;
    // The field "0188" grows as 0, 1, 18, 188, while m_sum takes the character codes, not the
    // digit values.
    value = value * 10 + (byte - '0');
    if (++m_position < 4)
        return false;
    m_position = 0;
    return true;
}

bool ReplyReader::Hex(std::uint8_t byte)
{
    const int digit = HexValue(byte);
    if (digit < 0) {
        Restart(byte);
        return false;
    }
    m_checksum = (m_checksum << 4) | unsigned(digit);
    if (++m_position < 2)
        return false;
    // Digits "A7" give 0xA7, which matches a sum of 0x2A7. A mismatch needs no Restart, as a
    // hexadecimal digit can never be the "Q" of a new reply.
    if ((m_checksum & 0xFF) != (m_sum & 0xFF)) {
        Reset();
        return false;
    }
    m_state = StateComplete;
    return true;
}

bool ReplyReader::Feed(std::uint8_t byte)
{
    switch (m_state) {
    case StateComplete:
        return false;
    case sStart:
        // A frame given up for its direction or length leaves its bytes in m_sum, which would
        // spoil the next checksum.
        Reset();
        m_state = sBegin;
        [[fallthrough]];
    case sBegin:
        Marker(byte, "QDB", sDirection1);
        return false;
    case sDirection1:
        if (Decimal(byte, m_direction1))
            m_state = m_direction1 == 0 ? sDirection2 : sStart;
        return false;
    case sDirection2:
        if (Decimal(byte, m_direction2))
            m_state = sCode;
        return false;
    case sCode:
        if (Decimal(byte, m_code))
            m_state = sLength;
        return false;
    case sLength:
        // An empty reply must skip sData, which stores a byte before it compares the count. The
        // Capacity limit keeps m_position inside m_data.
        if (Decimal(byte, m_length))
            m_state = m_length == 0         ? sEnd
                      : m_length > Capacity ? sStart
                                            : sData;
        return false;
    case sData:
        // Data is taken by count alone, so "QDE" or "QDB" inside it does not end or restart the
        // frame.
        m_sum += byte;
        m_data[std::size_t(m_position)] = static_cast<char>(byte);
        if (++m_position == m_length) {
            m_state = sEnd;
            m_position = 0;
        }
        return false;
    case sEnd:
        // Marker is true for each matching letter; only the state shows that the last one has
        // passed.
        if (Marker(byte, "QDE", sChecksum) && m_state == sChecksum)
            m_checksum = 0;
        return false;
    case sChecksum:
        return Hex(byte);
    default:
        Reset();
        return false;
    }
}
