#pragma once

#include <cstddef>

// Large blocks handed back, kept for the next block of the same size. A card build packs
// page after page, frame after frame, into word lists of megabytes; given back to the
// system and asked for again, every one of them arrives as fresh pages that the kernel maps
// and clears, which costs more than packing them. While a TKeptBlocks::TScope is open
// anywhere, freed blocks from Smallest up stay (up to Capacity bytes in all) and the next
// request of the same size takes one; when the last scope closes, all but the last freed go
// back. Outside a scope the last freed block stays alone, so that a process packing list
// after list of one size (a companion program, a tool, a test) reuses it while an idle one
// holds no more than one list. Blocks from Smallest up are mappings of their own in whole
// large pages (2 MiB) where the kernel has them, so even a fresh one faults in a few times
// rather than some thousands, in any process.
// Safe from any thread.
class TKeptBlocks
{
public:
    static constexpr std::size_t Smallest = std::size_t{1} << 20;
    static constexpr std::size_t Capacity = std::size_t{96} << 20;

    // A block of the bytes: a kept one of that size, or a new one.
    static void *Take(std::size_t bytes);
    // The block Take gave with the same bytes: kept while a scope is open and there is
    // room; outside a scope kept in place of the one kept before; else freed.
    static void Give(void *block, std::size_t bytes) noexcept;
    // Every kept block back to the system, the one kept outside a scope too, unless a scope
    // is open: for an idle program handing its free memory back.
    static void Release() noexcept;
    // Bytes kept now.
    static std::size_t KeptBytes();
    // Blocks from Smallest up are mappings of their own on large pages (the kernel has
    // them); else they come from the heap.
    static bool OnLargePages();

    class TScope
    {
    public:
        TScope();
        ~TScope();
        TScope(const TScope &) = delete;
        TScope &operator=(const TScope &) = delete;
    };
};
