/*
 * Packs one piece of a file into a frame payload and reads such a payload back. The layout is a
 * zero-padded name of fixed length, a four-byte offset with the low byte first, then the data.
 */
#include "uFileProtocol.h"

#include "uAnsiText.h"
#include "uProtocolError.h"
#include "uLinkTexts.h"

namespace {

QByteArray MakePacket(std::uint32_t offset, const QByteArray &data, const QString &name)
{
    QByteArray nameBytes = AnsiText::Encode(name);
    // The limit counts encoded bytes, not characters, and keeps the padding count below from going
    // negative.
    if (nameBytes.size() > FileProtocol::NameLength)
        throw EProtocolError(LinkTexts::FileNameTooLong.Text({name}));
    QByteArray payload = nameBytes;
    payload.append(FileProtocol::NameLength - nameBytes.size(), '\0');
    // An offset of 512 (0x200) is written as 00 02 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        payload.append(static_cast<char>((offset >> shift) & 0xFF));
    payload.append(data);
    return payload;
}

} // namespace

FileProtocol::FileProtocol(std::uint16_t code, std::uint32_t offset, const QByteArray &data,
                           const QString &name)
    : BinaryProtocol(code, MakePacket(offset, data, name), 0)
{
}

std::optional<FileProtocol::Packet> FileProtocol::ReadPayload(const QByteArray &payload)
{
    if (payload.size() < PacketOverhead)
        return std::nullopt;
    Packet packet;
    QByteArray name = payload.left(NameLength);
    // A name that fills the whole field has no zero byte and is taken at full length.
    const qsizetype end = name.indexOf('\0');
    if (end >= 0)
        name.truncate(end);
    packet.Name = AnsiText::Decode(name);
    // Going through unsigned char stops a byte such as 0x80 from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        packet.Offset |= static_cast<std::uint32_t>(static_cast<unsigned char>(payload[NameLength + i]))
                         << (8 * i);
    packet.Data = payload.mid(PacketOverhead);
    return packet;
}
