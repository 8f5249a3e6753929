#pragma once

#include "buffers/uNoFillAllocator.h"
#include "uAutoFreeList.h"

#include <cstdint>
#include <memory>
#include <vector>

// One glyph, or one matrix: card words of 16 pixels. Sized lists are not cleared first
// (a list made with a size alone holds no set values until written).
using TUInt16List = std::vector<uint16_t, TNoFillAllocator<uint16_t>>;

// The glyphs of the digits 0 to 9 that a timing or temperature region sends to the card,
// filled by its matrix builder and written field by field in this order by its writer.
class DigitalsInfo
{
public:
    uint8_t DigitWidth = 0; // LED pixels of the widest digit glyph
    uint8_t DigitHeight = 0;
    uint8_t DigitWidth2 = 0; // second size pair, filled with the glyph size too
    uint8_t DigitHeight2 = 0;
    int16_t OriginX = 0; // position of the digit area inside the region
    int16_t OriginY = 0;
    // One word list per digit glyph in digit order; null until the builder sets it.
    std::unique_ptr<TAutoFreeList<TUInt16List>> Digits;
};
