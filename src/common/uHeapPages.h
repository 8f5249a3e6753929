#pragma once

#include <cstddef>

// A start touches some megabytes of fresh heap: the fonts' tables, the pictures, the
// window's back buffer. Faulted in 4 KiB at a time, that costs more than the work itself
// on a virtual machine, where each fault is dear. THeapPages keeps a stretch of heap for the
// process and asks the kernel to back it with large (2 MiB) pages, so that stretch faults in
// a few times instead of some thousands. Glibc's own switch for this is read only from the
// environment before the program starts, too late for a program to set for itself.
class THeapPages
{
public:
    // Call first in main, before any thread starts; later calls do nothing. Blocks up to
    // LargestFromHeap come from the heap (not from maps of their own), and freed heap up to
    // KeptFree is kept for reuse rather than handed back and faulted in again.
    static void UseLargePages();

    static constexpr std::size_t Reserved = std::size_t{24} << 20;
    static constexpr std::size_t LargestFromHeap = std::size_t{32} << 20;
    static constexpr std::size_t KeptFree = std::size_t{64} << 20;
};
