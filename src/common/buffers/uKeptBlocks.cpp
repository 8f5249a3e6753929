#include "uKeptBlocks.h"

#include <deque>
#include <mutex>
#include <new>
#include <utility>

namespace {

struct TKept
{
    std::mutex Lock;
    int Scopes = 0;
    std::size_t Bytes = 0;
    // Oldest first, so a full store lets the longest unused block go.
    std::deque<std::pair<void *, std::size_t>> Blocks;
};

TKept &Kept()
{
    static TKept kept;
    return kept;
}

void ReleaseAll(TKept &kept)
{
    for (const auto &[block, bytes] : kept.Blocks)
        ::operator delete(block);
    kept.Blocks.clear();
    kept.Bytes = 0;
}

} // namespace

void *TKeptBlocks::Take(std::size_t bytes)
{
    if (bytes >= Smallest) {
        TKept &kept = Kept();
        const std::lock_guard<std::mutex> hold(kept.Lock);
        for (auto it = kept.Blocks.begin(); it != kept.Blocks.end(); ++it) {
            if (it->second != bytes)
                continue;
            void *block = it->first;
            kept.Bytes -= bytes;
            kept.Blocks.erase(it);
            return block;
        }
    }
    return ::operator new(bytes);
}

void TKeptBlocks::Give(void *block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes >= Smallest && bytes <= Capacity) {
        TKept &kept = Kept();
        const std::lock_guard<std::mutex> hold(kept.Lock);
        if (kept.Scopes > 0) {
            while (kept.Bytes + bytes > Capacity) {
                ::operator delete(kept.Blocks.front().first);
                kept.Bytes -= kept.Blocks.front().second;
                kept.Blocks.pop_front();
            }
            // Keeping needs a little memory of its own; without it the block goes back.
            try {
                kept.Blocks.emplace_back(block, bytes);
                kept.Bytes += bytes;
                return;
            } catch (const std::bad_alloc &) {
            }
        }
    }
    ::operator delete(block);
}

std::size_t TKeptBlocks::KeptBytes()
{
    TKept &kept = Kept();
    const std::lock_guard<std::mutex> hold(kept.Lock);
    return kept.Bytes;
}

TKeptBlocks::TScope::TScope()
{
    TKept &kept = Kept();
    const std::lock_guard<std::mutex> hold(kept.Lock);
    ++kept.Scopes;
}

TKeptBlocks::TScope::~TScope()
{
    TKept &kept = Kept();
    const std::lock_guard<std::mutex> hold(kept.Lock);
    if (--kept.Scopes == 0)
        ReleaseAll(kept);
}
