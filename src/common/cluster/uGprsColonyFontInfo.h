#pragma once

#include <cstdint>

// One font entry of gcsettings.xml; kept and read back, not used elsewhere.
struct GprsColonyFontInfo
{
    std::int32_t Height = 0;
    std::int32_t Size = 0;

    static GprsColonyFontInfo Create(std::int32_t height, std::int32_t size)
    {
        return {height, size};
    }
    bool operator==(const GprsColonyFontInfo &) const = default;
};
