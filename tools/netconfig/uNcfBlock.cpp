/*
 * Converts network settings to and from their fixed 188-byte block. Build and Parse use one table
 * of offsets and must stay mirror images, so a field added to one belongs in the other.
 * DomainProblem is the check to run before Build, which cuts a long domain without notice.
 */
#include "uNcfBlock.h"

namespace {

// The fifth byte repeats Size, so both must change together; Parse demands all eight bytes.
const char kHeader[8] = {'N', 'C', 'F', 1, char(188), 0, 0, 0};

// Four-byte addresses sit six bytes apart, and the gaps stay zero. The domain fills 54 to 181, so
// DNS starts at 54 + 128 = 182.
enum Offset : int {
    oFlags = 10,
    oCardIp = 12,
    oMask = 18,
    oGateway = 24,
    oMac = 30,
    oCardPort = 36,
    oServerIp = 38,
    oServerPort = 44,
    oDns = 182,
};

template <std::size_t N>
void PutBytes(QByteArray &block, int at, const std::array<std::uint8_t, N> &bytes)
{
    for (std::size_t i = 0; i < N; ++i)
        block[at + int(i)] = static_cast<char>(bytes[i]);
}

template <std::size_t N>
std::array<std::uint8_t, N> GetBytes(const QByteArray &block, int at)
{
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<std::uint8_t>(block[at + int(i)]);
    return bytes;
}

void Put16(QByteArray &block, int at, std::uint16_t value)
{
    // Low byte first: 5050 is 0x13BA and is stored as BA 13.
    block[at] = static_cast<char>(value & 0xFF);
    block[at + 1] = static_cast<char>(value >> 8);
}

std::uint16_t Get16(const QByteArray &block, int at)
{
    // Where char is signed, 0xBA would widen to a negative number and spoil the high byte without
    // these casts.
    return std::uint16_t(std::uint8_t(block[at]) | std::uint8_t(block[at + 1]) << 8);
}

} // namespace

namespace NcfBlock {

QByteArray Build(const TNcfSettings &s)
{
    QByteArray block(Size, '\0');
    block.replace(0, 8, QByteArray(kHeader, 8));
    Put16(block, oFlags, s.Flags);
    PutBytes(block, oCardIp, s.CardIp);
    PutBytes(block, oMask, s.Mask);
    PutBytes(block, oGateway, s.Gateway);
    PutBytes(block, oMac, s.Mac);
    Put16(block, oCardPort, s.CardPort);
    PutBytes(block, oServerIp, s.ServerIp);
    Put16(block, oServerPort, s.ServerPort);
    // At most 127 bytes go in, replacing as many, so the block keeps its length and the domain its
    // closing zero.
    const QByteArray domain = s.Domain.left(MaxDomainLength);
    block.replace(DomainOffset, domain.size(), domain);
    PutBytes(block, oDns, s.Dns);
    return block;
}

std::optional<TNcfSettings> Parse(const QByteArray &bytes)
{
    if (bytes.size() < Size || !bytes.startsWith(QByteArray(kHeader, 8)))
        return std::nullopt;
    TNcfSettings s;
    s.Flags = Get16(bytes, oFlags);
    s.CardIp = GetBytes<4>(bytes, oCardIp);
    s.Mask = GetBytes<4>(bytes, oMask);
    s.Gateway = GetBytes<4>(bytes, oGateway);
    s.Mac = GetBytes<6>(bytes, oMac);
    s.CardPort = Get16(bytes, oCardPort);
    s.ServerIp = GetBytes<4>(bytes, oServerIp);
    s.ServerPort = Get16(bytes, oServerPort);
    const QByteArray field = bytes.mid(DomainOffset, DomainField);
    const qsizetype end = field.indexOf('\0');
    s.Domain = end < 0 ? field : field.left(end);
    s.Dns = GetBytes<4>(bytes, oDns);
    return s;
}

QString DomainProblem(const QString &domain)
{
    bool ascii = true;
    // Spaces and control characters fail too; an empty domain passes.
    for (const QChar c : domain)
        ascii = ascii && c.unicode() > 0x20 && c.unicode() < 0x7F;
    if (domain.size() > MaxDomainLength || !ascii)
        return QStringLiteral("服务器域名最多 %1 个字符，且只能使用英文字母、数字和符号。").arg(MaxDomainLength);
    return {};
}

} // namespace NcfBlock
