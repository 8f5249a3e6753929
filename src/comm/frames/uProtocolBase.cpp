#include "frames/uProtocolBase.h"

#include "uProtocolError.h"
#include "uCardFileTexts.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// At least four decimal digits, leading zeros ("%.4D"): their count.
int Decimal4(int value, char (&digits)[16])
{
    char plain[16];
    const auto end = std::to_chars(plain, plain + sizeof plain, value).ptr;
    const int length = static_cast<int>(end - plain);
    const int zeros = std::max(0, 4 - length);
    std::fill_n(digits, zeros, '0');
    std::memcpy(digits + zeros, plain, static_cast<std::size_t>(length));
    return zeros + length;
}

// The low 8 bits of the sum of the bytes. Eight bytes at a time: the even and the odd bytes
// of a word add up in four 16-bit lanes, which are emptied before any of them can carry.
unsigned Sum8(const char *data, qsizetype count)
{
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    constexpr qsizetype kWordsBeforeCarry = 128; // 128 x 510 < 65536
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    unsigned total = 0;
    while (count >= 8) {
        const qsizetype words = std::min(count / 8, kWordsBeforeCarry);
        std::uint64_t lanes = 0;
        for (qsizetype i = 0; i < words; ++i, p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            lanes += (word & kLowBytes) + ((word >> 8) & kLowBytes);
        }
        count -= words * 8;
        total += unsigned(lanes & 0xFFFF) + unsigned((lanes >> 16) & 0xFFFF) + unsigned((lanes >> 32) & 0xFFFF)
                 + unsigned(lanes >> 48);
    }
    for (; count > 0; --count)
        total += *p++;
    return total & 0xFF;
}

} // namespace

ProtocolBase::ProtocolBase(std::uint16_t code, int directionFlag)
    : m_code(code), m_directionFlag(directionFlag ? 1 : 0)
{
}

void ProtocolBase::ChecksumDigits(const char *data, qsizetype count, char digits[2])
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const unsigned sum = Sum8(data, count);
    digits[0] = kHex[sum >> 4];
    digits[1] = kHex[sum & 0xF];
}

QByteArray ProtocolBase::Checksum(const char *data, qsizetype count)
{
    char digits[2];
    ChecksumDigits(data, count, digits);
    return QByteArray(digits, 2);
}

QByteArray ProtocolBase::Build() const
{
    const QByteArray payload = Payload();
    if (payload.size() > MaxPayloadLength)
        throw EProtocolError(CardFileTexts::BufferTooLarge.Text(
            {qint64(payload.size() + FrameOverhead), qint64(MaxPayloadLength + FrameOverhead)}));
    // Written in place into a frame of its final size: an upload builds one per packet.
    char code[16];
    char length[16];
    const int codeDigits = Decimal4(m_code, code);
    const int lengthDigits = Decimal4(static_cast<int>(payload.size()), length);
    QByteArray frame(11 + codeDigits + lengthDigits + payload.size() + 5, Qt::Uninitialized);
    char *p = frame.data();
    const auto put = [&p](const char *bytes, qsizetype count) {
        std::memcpy(p, bytes, static_cast<std::size_t>(count));
        p += count;
    };
    put("QDB", 3);
    put(m_directionFlag == 0 ? "00010000" : "00000001", 8);
    put(code, codeDigits);
    put(length, lengthDigits);
    put(payload.constData(), payload.size());
    put("QDE", 3);
    ChecksumDigits(frame.constData(), p - frame.constData(), p);
    return frame;
}
