#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// One GPRS id filter: 60 bytes kept as they are read; nothing interprets them.
struct GprsIdFilter
{
    static constexpr int Size = 60;
    std::array<std::uint8_t, Size> Bytes{};
    bool operator==(const GprsIdFilter &) const = default;
};

// The GPRS id filters of GprsFilters.dll (a data file despite its name): a check byte
// that is the XOR of every later byte, an Int32 little-endian count, then count records
// of 60 bytes. A file that is short, says more records than it holds or fails the check
// gives no filters.
class TGprsIdFilterManager
{
public:
    QList<GprsIdFilter> Filters;

    // Replaces Filters with the file's records; answers false (and no filters) when the
    // file is missing, unreadable or damaged.
    bool LoadFromFile(const QString &path);
    bool LoadFromBytes(const QByteArray &bytes);
    // The file form of Filters (for tools and tests).
    QByteArray ToBytes() const;
};
