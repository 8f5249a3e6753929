#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>

// Byte-array helpers of the card-matrix code.
class BitConverter
{
public:
    // Copies count bytes from source[index] on into destination when they all lie inside
    // source and fit into destination; otherwise copies nothing. Answers whether it copied.
    static bool CopyBytes(std::span<uint8_t> destination, std::span<const uint8_t> source,
                          int index, int count);

    // The 16-bit value of bytes[index] (low byte) and bytes[index + 1] (high byte);
    // 0 when the two bytes do not both lie inside the array.
    static uint16_t ToInt16(std::span<const uint8_t> bytes, int index);
    static uint16_t ToInt16(const QByteArray &bytes, int index);

    static std::span<const uint8_t> Bytes(const QByteArray &bytes)
    {
        return {reinterpret_cast<const uint8_t *>(bytes.constData()),
                static_cast<std::size_t>(bytes.size())};
    }
};
