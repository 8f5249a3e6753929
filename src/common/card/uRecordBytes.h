#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

// Little-endian writer and reader of one fixed-size card record. Both are constexpr, so
// a record whose fields do not add up to its size fails to compile: writing past the
// end is an out-of-bounds access and Finish() on a short record throws, and neither is
// allowed in a constant expression (see RecordLayoutIsExact).
template <std::size_t N>
class TRecordWriter
{
public:
    constexpr TRecordWriter &U8(std::uint8_t value)
    {
        m_bytes[m_at++] = value;
        return *this;
    }
    constexpr TRecordWriter &U16(std::uint16_t value)
    {
        return U8(std::uint8_t(value)).U8(std::uint8_t(value >> 8));
    }
    constexpr TRecordWriter &U32(std::uint32_t value)
    {
        return U16(std::uint16_t(value)).U16(std::uint16_t(value >> 16));
    }
    template <std::size_t M>
    constexpr TRecordWriter &Bytes(const std::array<std::uint8_t, M> &bytes)
    {
        for (std::uint8_t b : bytes)
            U8(b);
        return *this;
    }
    constexpr std::array<std::uint8_t, N> Finish() const
    {
        if (m_at != N)
            throw std::logic_error("record layout does not fill its size");
        return m_bytes;
    }

private:
    std::array<std::uint8_t, N> m_bytes{};
    std::size_t m_at = 0;
};

template <std::size_t N>
class TRecordReader
{
public:
    constexpr explicit TRecordReader(std::span<const std::uint8_t, N> bytes)
        : m_bytes(bytes)
    {
    }
    constexpr std::uint8_t U8() { return m_bytes[m_at++]; }
    constexpr std::uint16_t U16()
    {
        const std::uint8_t low = U8();
        return std::uint16_t(low | U8() << 8);
    }
    constexpr std::uint32_t U32()
    {
        const std::uint16_t low = U16();
        return low | std::uint32_t(U16()) << 16;
    }
    template <std::size_t M>
    constexpr std::array<std::uint8_t, M> Bytes()
    {
        std::array<std::uint8_t, M> bytes{};
        for (std::uint8_t &b : bytes)
            b = U8();
        return bytes;
    }
    constexpr void ExpectEnd() const
    {
        if (m_at != N)
            throw std::logic_error("record layout does not read its size");
    }

private:
    std::span<const std::uint8_t, N> m_bytes;
    std::size_t m_at = 0;
};

// True when the record's writer fills exactly its ByteSize and its reader gives back
// the same fields; evaluated in static_assert, a mismatch stops the build.
template <typename Record>
constexpr bool RecordLayoutIsExact()
{
    const Record record{};
    const auto bytes = record.ToBytes();
    return bytes.size() == Record::ByteSize
           && Record::FromBytes(std::span<const std::uint8_t, Record::ByteSize>(bytes)) == record;
}
