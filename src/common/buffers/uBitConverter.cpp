/*
 * Copies byte ranges and reads low-byte-first 16-bit values, answering false or 0 instead of
 * raising when the range does not fit.
 */
#include "buffers/uBitConverter.h"

#include <cstring>

bool BitConverter::CopyBytes(std::span<uint8_t> destination, std::span<const uint8_t> source,
                             int index, int count)
{
    const int64_t length = static_cast<int64_t>(source.size());
    // An empty source or an index at its end fails even for count 0. The sign of count is tested
    // before the cast, which would make it huge.
    if (source.empty() || index < 0 || count < 0 || index > length - 1 || index > length - count
        || static_cast<std::size_t>(count) > destination.size())
        return false;
    if (count)
        std::memmove(destination.data(), source.data() + index, static_cast<std::size_t>(count));
    return true;
}

uint16_t BitConverter::ToInt16(std::span<const uint8_t> bytes, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= bytes.size())
        return 0;
    const auto at = static_cast<std::size_t>(index);
    // Bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint16_t BitConverter::ToInt16(const QByteArray &bytes, int index)
{
    return ToInt16(Bytes(bytes), index);
}
