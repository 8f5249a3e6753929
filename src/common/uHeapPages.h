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
    // Call first in main, before the heap has grown; the opening of a project calls it too,
    // with the heap its file will take, so that any program that opens one has it. Blocks up
    // to LargestFromHeap come from the heap (not from maps of their own), freed heap up to
    // KeptFree (up to the reserve and KeptFree once the reserve nears KeptFree) is kept for
    // reuse rather than handed back and faulted in again, and the heap is grown by the
    // reserve on large pages. A later call grows the reserve when it asks for more than the
    // calls before; else it does nothing.
    static void UseLargePages(std::size_t reserve = Reserved);

    // Hands the heap's free pages back to the system, wherever they lie (the heap kept by
    // UseLargePages, holes that freed pictures left), and the large blocks kept for reuse
    // (TKeptBlocks). Safe from any thread.
    static void GiveBack();
    // A store of memory above this layer (kept for reuse as the word lists are) that
    // GiveBack empties too, from then on.
    static void AlsoGiveBack(void (*release)() noexcept);
    // From now on the thread's event loop, IdleDelayMs after it began to wait, gives back
    // the free heap when the process has grown by IdleSlack since the last give-back: after
    // a project is closed, after a conversion, when the window is idle. Call on the
    // interface thread once the start is over, so that the start keeps its heap. Later
    // calls do nothing.
    static void GiveBackWhenIdle();

    static constexpr std::size_t Reserved = std::size_t{24} << 20;
    // No reserve beyond this, whatever is asked.
    static constexpr std::size_t LargestReserve = std::size_t{1} << 30;
    static constexpr std::size_t LargestFromHeap = std::size_t{32} << 20;
    static constexpr std::size_t KeptFree = std::size_t{64} << 20;
    // A process grown by less than this since the last give-back keeps its free heap.
    static constexpr std::size_t IdleSlack = std::size_t{2} << 20;
    static constexpr int IdleDelayMs = 1000;
};
