/*
 * Converts between the list of id filters and its byte form. Loading from a file passes its bytes
 * to LoadFromBytes, which checks the whole block before it copies a record, and ToBytes builds the
 * same layout in reverse.
 */
#include "cluster/uGprsIdFilterManager.h"

#include <QFile>

namespace {

constexpr qint64 kHeaderSize = 5;

std::uint8_t XorOf(const QByteArray &bytes, qsizetype from)
{
    std::uint8_t check = 0;
    for (qsizetype i = from; i < bytes.size(); ++i)
        check ^= std::uint8_t(bytes[i]);
    return check;
}

std::int32_t ReadInt32Le(const QByteArray &bytes, qsizetype at)
{
    // The step through an unsigned byte stops values from 0x80 up from being sign-extended into
    // the higher bytes.
    const auto b = [&](qsizetype i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return std::int32_t(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
}

void AppendInt32Le(QByteArray &bytes, std::int32_t value)
{
    const auto v = std::uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((v >> shift) & 0xFF));
}

} // namespace

bool TGprsIdFilterManager::LoadFromFile(const QString &path)
{
    Filters.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadFromBytes(file.readAll());
}

bool TGprsIdFilterManager::LoadFromBytes(const QByteArray &bytes)
{
    Filters.clear();
    // The length test comes first, so the check byte and the count are there to be read.
    if (bytes.size() < kHeaderSize || std::uint8_t(bytes[0]) != XorOf(bytes, 1))
        return false;
    const std::int32_t count = ReadInt32Le(bytes, 1);
    // The 64-bit product cannot overflow for any Int32 count. Two records need 5 + 2 * 60 = 125
    // bytes; extra bytes after them are accepted if the check byte covers them.
    if (count < 0 || kHeaderSize + qint64(GprsIdFilter::Size) * count > bytes.size())
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        GprsIdFilter filter;
        const qsizetype at = kHeaderSize + qsizetype(i) * GprsIdFilter::Size;
        for (int k = 0; k < GprsIdFilter::Size; ++k)
            filter.Bytes[std::size_t(k)] = std::uint8_t(bytes[at + k]);
        Filters.append(filter);
    }
    return true;
}

QByteArray TGprsIdFilterManager::ToBytes() const
{
    // Holds the place of the check byte, which can be computed only when all later bytes are in.
    QByteArray bytes(1, '\0');
    AppendInt32Le(bytes, std::int32_t(Filters.size()));
    for (const GprsIdFilter &filter : Filters)
        bytes.append(reinterpret_cast<const char *>(filter.Bytes.data()), GprsIdFilter::Size);
    bytes[0] = char(XorOf(bytes, 1));
    return bytes;
}
