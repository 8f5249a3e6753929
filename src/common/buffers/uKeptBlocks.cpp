#include "uKeptBlocks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// A large block's mapping: whole large pages.
std::size_t Mapped(std::size_t bytes) { return (bytes + kLargePage - 1) & ~(kLargePage - 1); }

// Whether the kernel backs advised memory with large pages; without them a mapping per block
// would fault in as fresh memory every time, where the heap may still hold freed pages.
bool LargePagesEnabled()
{
    static const bool enabled = [] {
        std::FILE *file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (!file)
            return false;
        char mode[128] = {};
        const bool read = std::fgets(mode, sizeof mode, file) != nullptr;
        std::fclose(file);
        return read && (std::strstr(mode, "[always]") || std::strstr(mode, "[madvise]"));
    }();
    return enabled;
}

// A large block is a mapping of its own on large-page boundaries, advised for large pages:
// fresh, it faults in 2 MiB at a time, a few faults for a screen's words instead of
// thousands, whatever the process's heap settings are; given back, it goes back at once.
void *MapBlock(std::size_t bytes)
{
    if (bytes > (std::size_t(-1) >> 2))
        throw std::bad_alloc();
    const std::size_t length = Mapped(bytes);
    const std::size_t reserved = length + kLargePage;
    void *at = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    // The reserve's ends around the aligned block go back. The block is found by an offset
    // from the mapping, so the pointer keeps where it came from.
    const auto misalign = reinterpret_cast<std::uintptr_t>(at) & (kLargePage - 1);
    const std::size_t lead = misalign ? kLargePage - misalign : 0;
    char *const first = static_cast<char *>(at) + lead;
    if (lead > 0)
        munmap(at, lead);
    if (reserved > lead + length)
        munmap(first + length, reserved - lead - length);
    // Without large pages in the kernel this fails, and the block faults in as any memory.
    madvise(first, length, MADV_HUGEPAGE);
    return first;
}

// A block of the bytes: from Smallest up a mapping of its own where the kernel has large
// pages, else from the heap.
void *NewBlock(std::size_t bytes)
{
    return bytes >= TKeptBlocks::Smallest && LargePagesEnabled() ? MapBlock(bytes) : ::operator new(bytes);
}

void DeleteBlock(void *block, std::size_t bytes) noexcept
{
    if (bytes >= TKeptBlocks::Smallest && LargePagesEnabled())
        munmap(block, Mapped(bytes));
    else
        ::operator delete(block);
}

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

// Every kept block back but the Keep newest.
void ReleaseAllBut(TKept &kept, std::size_t keep)
{
    while (kept.Blocks.size() > keep) {
        DeleteBlock(kept.Blocks.front().first, kept.Blocks.front().second);
        kept.Bytes -= kept.Blocks.front().second;
        kept.Blocks.pop_front();
    }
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
    return NewBlock(bytes);
}

void TKeptBlocks::Give(void *block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes >= Smallest && bytes <= Capacity) {
        TKept &kept = Kept();
        const std::lock_guard<std::mutex> hold(kept.Lock);
        // In a build the oldest go to make room; outside one this block takes the place of
        // the one kept before.
        if (kept.Scopes == 0)
            ReleaseAllBut(kept, 0);
        while (!kept.Blocks.empty() && kept.Bytes + bytes > Capacity)
            ReleaseAllBut(kept, kept.Blocks.size() - 1);
        // Keeping needs a little memory of its own; without it the block goes back.
        try {
            kept.Blocks.emplace_back(block, bytes);
            kept.Bytes += bytes;
            return;
        } catch (const std::bad_alloc &) {
        }
    }
    DeleteBlock(block, bytes);
}

void TKeptBlocks::Release() noexcept
{
    TKept &kept = Kept();
    const std::lock_guard<std::mutex> hold(kept.Lock);
    // A build that runs beside an idle window keeps its blocks.
    if (kept.Scopes == 0)
        ReleaseAllBut(kept, 0);
}

bool TKeptBlocks::OnLargePages()
{
    return LargePagesEnabled();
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
    // The last block freed waits for the next list of its size, as outside any build.
    if (--kept.Scopes == 0)
        ReleaseAllBut(kept, 1);
}
