#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// A controller card's own network settings as one 188-byte block: the payload of the
// network-parameter commands and the content of "ALL.NCF" on a removable drive. Multi-byte
// numbers little-endian, addresses first number first.
struct TNcfSettings
{
    using Address = std::array<std::uint8_t, 4>;

    enum Flag : std::uint16_t {
        ClusterMember = 0x8000,
        AutomaticIp = 0x4000,
        ServerByDomain = 0x2000,
        AutomaticDns = 0x0800,
    };

    std::uint16_t Flags = 0;
    Address CardIp{};
    Address Mask{};
    Address Gateway{};
    std::array<std::uint8_t, 6> Mac{};
    std::uint16_t CardPort = 0;
    Address ServerIp{};
    std::uint16_t ServerPort = 0;
    QByteArray Domain;
    Address Dns{};

    bool operator==(const TNcfSettings &) const = default;
};

namespace NcfBlock {

constexpr int Size = 188;
constexpr int DomainOffset = 54;
constexpr int DomainField = 128;
// The field keeps its terminating zero.
constexpr int MaxDomainLength = DomainField - 1;

QByteArray Build(const TNcfSettings &settings);
// The settings of a whole block with the "NCF" header, version 1 and length 188; none for
// anything shorter or otherwise headed. The domain is read up to its zero, and never past
// its field.
std::optional<TNcfSettings> Parse(const QByteArray &bytes);
// Why a domain cannot go into the block (too long, or not plain ASCII); empty when it can.
QString DomainProblem(const QString &domain);

} // namespace NcfBlock
