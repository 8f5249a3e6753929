#include "uHeapPages.h"

#include "buffers/uKeptBlocks.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

std::once_flag usedOnce;
std::once_flag idleOnce;
std::mutex reserveLock;
std::size_t reserved = 0;

struct TReleasers
{
    std::mutex Lock;
    std::vector<void (*)() noexcept> Calls;
};

TReleasers &Releasers()
{
    static TReleasers releasers;
    return releasers;
}

// Advises the whole large pages of the range (addresses of the heap, no object's).
void AdviseLargePages(std::uintptr_t begin, std::uintptr_t end)
{
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = end & ~(kLargePage - 1);
    // Without large pages in the kernel this fails and the heap stays as it was.
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE); // NOLINT(performance-no-int-to-ptr)
}

// The place of the heap's top: where a block taken from it begins. Glibc's main heap ends at
// the program break, and its top is the part that could be handed back.
std::uintptr_t NextBlockFromTop()
{
    constexpr std::uintptr_t kChunkHeader = 2 * sizeof(std::size_t);
    const struct mallinfo2 info = mallinfo2();
    return reinterpret_cast<std::uintptr_t>(sbrk(0)) - info.keepcost + kChunkHeader;
}

// The first reserve begins on a large page: the heap's first large page is shared with what
// the process took before, in small pages, and whatever comes after them in that page would
// fault in 4 KiB at a time. The block that fills the rest of that page is held for the
// process's life (untouched but for its header, so it costs addresses only); holding it
// leaves no hole that a later block could take in the middle of the heap. Once: later
// reserves grow the top of the first, which lies on advised pages already.
void PadToLargePage()
{
    static bool padded = false;
    if (padded)
        return;
    padded = true;
    constexpr std::uintptr_t kChunkHeader = 2 * sizeof(std::size_t);
    const std::uintptr_t next = NextBlockFromTop();
    const std::uintptr_t pad = (kLargePage - next % kLargePage) % kLargePage;
    if (pad < 4 * kChunkHeader)
        return;
    void *held = std::malloc(pad - kChunkHeader);
    // Only a block from the top moves the top; one from freed heap would hold pages in use.
    if (reinterpret_cast<std::uintptr_t>(held) != next)
        std::free(held);
}

// The blocks the heap's own limit for one block allows (its threads' heaps have one),
// one after another at the top; the advice covers the blocks' whole run.
void GrowHeapInBlocks(std::size_t bytes)
{
    constexpr std::size_t kBlock = THeapPages::LargestFromHeap - (std::size_t{1} << 20);
    // The lists take their room first: a list grown between the blocks would lie above them
    // and keep them from joining the heap's top when they are freed.
    const std::size_t count = (bytes + kBlock - 1) / kBlock;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    std::vector<void *> blocks;
    ranges.reserve(count);
    blocks.reserve(count);
    for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
        const std::size_t size = std::min(kBlock, bytes - taken);
        void *block = std::malloc(size);
        if (!block)
            break;
        blocks.push_back(block);
        const auto begin = reinterpret_cast<std::uintptr_t>(block);
        ranges.emplace_back(begin, begin + size);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    std::sort(ranges.begin(), ranges.end());
    // Blocks next to each other (apart by a chunk's header) make one run.
    constexpr std::uintptr_t kHeader = 64;
    std::size_t run = 0;
    for (std::size_t i = 1; i <= ranges.size(); ++i) {
        if (i < ranges.size() && ranges[i].first <= ranges[i - 1].second + kHeader)
            continue;
        AdviseLargePages(ranges[run].first, ranges[i - 1].second);
        run = i;
    }
}

// Grows the heap by the bytes and frees them again: they stay at the heap's top, untouched
// and kept, advised for large pages. In one block (maps of their own are off for blocks
// while it is taken), from a large page on: glibc writes a header where each block begins
// and ends, and a large page touched before the advice stays in small pages, its rest
// faulted in 4 KiB at a time.
void GrowHeap(std::size_t bytes)
{
    constexpr int kGlibcMapsMax = 65536; // glibc's own setting
    PadToLargePage();
    mallopt(M_MMAP_MAX, 0);
    void *block = std::malloc(bytes);
    mallopt(M_MMAP_MAX, kGlibcMapsMax);
    if (!block) {
        GrowHeapInBlocks(bytes);
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    AdviseLargePages(begin, begin + bytes);
    std::free(block);
}

// The process's resident memory in bytes, from the kernel's own account; 0 when unknown.
std::size_t Resident()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    std::fclose(statm);
    return read ? std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

// A while after the event loop began to wait, gives back the heap when the process grew
// since the last time: freed heap counts as free whether or not its pages are still held,
// so the process's own resident size says whether work used more. Its own time-out wakes
// the loop once and is not counted as work, so an idle window stays asleep.
class TIdleGiveBack : public QObject
{
public:
    explicit TIdleGiveBack(QAbstractEventDispatcher *dispatcher)
        : QObject(dispatcher), m_residentAfter(Resident())
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(THeapPages::IdleDelayMs);
        connect(&m_timer, &QTimer::timeout, this, &TIdleGiveBack::Check);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TIdleGiveBack::Waiting);
    }

private:
    void Waiting()
    {
        if (m_ownWake) {
            m_ownWake = false;
            return;
        }
        if (!m_timer.isActive())
            m_timer.start();
    }

    void Check()
    {
        m_ownWake = true;
        if (Resident() < m_residentAfter + THeapPages::IdleSlack)
            return;
        THeapPages::GiveBack();
        m_residentAfter = Resident();
    }

    QTimer m_timer;
    std::size_t m_residentAfter = 0;
    bool m_ownWake = false;
};

} // namespace

void THeapPages::UseLargePages(std::size_t reserve)
{
    std::call_once(usedOnce, [] {
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargestFromHeap));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(KeptFree));
    });
    reserve = std::min(reserve, LargestReserve);
    const std::lock_guard<std::mutex> hold(reserveLock);
    if (reserve <= reserved)
        return;
    // The heap's top is trimmed once as much as the threshold lies free there: the reserve
    // must stay, with room above it.
    if (reserve + IdleSlack > KeptFree)
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(reserve + KeptFree));
    GrowHeap(reserve);
    reserved = reserve;
}

void THeapPages::GiveBack()
{
    // The word list kept for the next of its size first, then every arena, and the free
    // pages inside them too, not only the heap's top.
    TKeptBlocks::Release();
    {
        TReleasers &releasers = Releasers();
        const std::lock_guard<std::mutex> hold(releasers.Lock);
        for (const auto release : releasers.Calls)
            release();
    }
    // The reserve goes back with the rest: the next open asks for it again.
    const std::lock_guard<std::mutex> hold(reserveLock);
    malloc_trim(0);
    reserved = 0;
}

void THeapPages::AlsoGiveBack(void (*release)() noexcept)
{
    TReleasers &releasers = Releasers();
    const std::lock_guard<std::mutex> hold(releasers.Lock);
    releasers.Calls.push_back(release);
}

void THeapPages::GiveBackWhenIdle()
{
    std::call_once(idleOnce, [] {
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            new TIdleGiveBack(dispatcher);
    });
}
