#pragma once

#include "card/uDigitalsInfo.h"

#include <cstdint>
#include <vector>

// One bit-plane picture packed into 16-bit words (a page, frame, glyph or image), and a
// sequence of them. An empty sequence stands for "none".
using TWordList = TUInt16List;
using TWordLists = std::vector<TWordList>;

inline std::int64_t GetWordListSize(const TWordList &list)
{
    return 2 * static_cast<std::int64_t>(list.size());
}

inline std::int64_t GetWordListsSize(const TWordLists &lists)
{
    std::int64_t bytes = 0;
    for (const TWordList &list : lists)
        bytes += GetWordListSize(list);
    return bytes;
}

// The glyph words of a digit set; 0 when it has none.
inline std::int64_t GetWordListsSize(const DigitalsInfo &digits)
{
    std::int64_t bytes = 0;
    if (digits.Digits)
        for (int i = 0; i < digits.Digits->Count(); ++i)
            bytes += GetWordListSize(*(*digits.Digits)[i]);
    return bytes;
}
