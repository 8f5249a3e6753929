/*
 * Packs a piece of a file into a frame payload and unpacks it again, both with the same layout of
 * name, offset and data.
 */
#include "frames/uFileProtocol.h"

#include "uAnsiText.h"
#include "uProtocolError.h"
#include "uLinkTexts.h"

#include <cstring>

namespace {

QByteArray MakePacket(std::uint32_t offset, const QByteArray &data, const QByteArray &name)
{
    // The buffer starts uninitialized, so the name, its zero fill, the offset and the data must
    // together cover every byte. The name may have at most NameLength bytes, or the fill length
    // would be negative.
    QByteArray payload(FileProtocol::PacketOverhead + data.size(), Qt::Uninitialized);
    char *p = payload.data();
    std::memcpy(p, name.constData(), static_cast<std::size_t>(name.size()));
    std::memset(p + name.size(), 0, static_cast<std::size_t>(FileProtocol::NameLength - name.size()));
    p += FileProtocol::NameLength;
    // Lowest byte first: offset 0x1234 is stored as 34 12 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        *p++ = static_cast<char>((offset >> shift) & 0xFF);
    std::memcpy(p, data.constData(), static_cast<std::size_t>(data.size()));
    return payload;
}

} // namespace

QByteArray FileProtocol::PacketName(const QString &name)
{
    QByteArray bytes = AnsiText::Encode(name);
    // The limit applies to the encoded bytes, which can outnumber the characters.
    if (bytes.size() > NameLength)
        throw EProtocolError(LinkTexts::FileNameTooLong.Text({name}));
    return bytes;
}

FileProtocol::FileProtocol(std::uint16_t code, std::uint32_t offset, const QByteArray &data,
                           const QString &name)
    : FileProtocol(code, offset, data, PacketName(name))
{
}

FileProtocol::FileProtocol(std::uint16_t code, std::uint32_t offset, const QByteArray &data,
                           const QByteArray &packetName)
    : BinaryProtocol(code, MakePacket(offset, data, packetName), 0)
{
}

std::optional<FileProtocol::Packet> FileProtocol::ReadPayload(const QByteArray &payload)
{
    if (payload.size() < PacketOverhead)
        return std::nullopt;
    Packet packet;
    QByteArray name = payload.left(NameLength);
    const qsizetype end = name.indexOf('\0');
    // A name of the full 16 bytes has no zero and is kept whole.
    if (end >= 0)
        name.truncate(end);
    packet.Name = AnsiText::Decode(name);
    // The unsigned cast keeps bytes from 0x80 up from spreading their sign into the higher offset
    // bits.
    for (int i = 0; i < 4; ++i)
        packet.Offset |= static_cast<std::uint32_t>(static_cast<unsigned char>(payload[NameLength + i]))
                         << (8 * i);
    packet.Data = payload.mid(PacketOverhead);
    return packet;
}
