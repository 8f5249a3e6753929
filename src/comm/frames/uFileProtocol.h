#pragma once

#include "frames/uBinaryProtocol.h"

#include <QString>

#include <cstdint>
#include <optional>

// One packet of a file's bytes: name (16 bytes, zero-filled), u32 little-endian offset
// of the data within the file, the data. Direction flag 0 unless changed.
class FileProtocol : public BinaryProtocol
{
public:
    static constexpr int NameLength = 16;
    static constexpr int PacketOverhead = NameLength + 4;

    // Raises EProtocolError for a name longer than 16 bytes.
    FileProtocol(std::uint16_t code, std::uint32_t offset, const QByteArray &data,
                 const QString &name);
    // With the name as PacketName gives it, so the packets of one file encode it once.
    FileProtocol(std::uint16_t code, std::uint32_t offset, const QByteArray &data,
                 const QByteArray &packetName);

    // The name's bytes as a packet carries them; raises EProtocolError when they are
    // longer than 16 bytes.
    static QByteArray PacketName(const QString &name);

    struct Packet
    {
        QString Name;
        std::uint32_t Offset = 0;
        QByteArray Data;
    };
    // Reads a packet payload; nothing when it is shorter than name and offset.
    static std::optional<Packet> ReadPayload(const QByteArray &payload);
};
