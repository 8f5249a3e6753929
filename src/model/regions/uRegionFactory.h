#pragma once

#include "regions/uRegionInfo.h"

#include <memory>

// Creates a region of a kind number (0 text, 1 picture, 2 clock, 3 dial, 4 flash text,
// 5 timing, 6 temperature); null for any other number.
class TRegionFactory
{
public:
    static std::unique_ptr<TRegionInfo> Create(int kind, int height, int width,
                                               const TRegionBaseInfo *baseInfo = nullptr);
    static bool IsKnownKind(int kind) { return kind >= 0 && kind <= 6; }
};
