#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Fills count bytes at destination with value.
inline void MemSet(void *destination, uint8_t value, std::size_t count)
{
    if (count)
        std::memset(destination, value, count);
}

// Copies count bytes; destination first, as everywhere in the program.
inline void MemCopy(void *destination, const void *source, std::size_t count)
{
    if (count)
        std::memmove(destination, source, count);
}

// The value truncated toward zero (2.7 gives 2, -2.7 gives -2). Where a floating result
// becomes a pixel count or a level. NaN gives 0; values beyond the 64-bit range give the
// nearest end of it rather than an undefined result.
int64_t TruncFloat(double value);
