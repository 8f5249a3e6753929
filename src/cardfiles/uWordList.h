#pragma once

#include <cstdint>
#include <vector>

// One bit-plane picture packed into 16-bit words (a page, frame, glyph or image), and a
// sequence of them. An empty sequence stands for "none".
using TWordList = std::vector<std::uint16_t>;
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
