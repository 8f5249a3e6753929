#include "uHeapPages.h"

#include "buffers/uKeptBlocks.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

std::once_flag usedOnce;
std::once_flag idleOnce;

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

void THeapPages::UseLargePages()
{
    std::call_once(usedOnce, [] {
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargestFromHeap));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(KeptFree));
        // Growing the heap by the reserve and freeing it leaves the reserve at the heap's
        // top, untouched and kept; the large-page advice covers its whole aligned pages.
        void *block = std::malloc(Reserved);
        if (!block)
            return;
        const auto begin = reinterpret_cast<std::uintptr_t>(block);
        std::free(block);
        const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
        const std::uintptr_t last = (begin + Reserved) & ~(kLargePage - 1);
        // Without large pages in the kernel this fails and the heap stays as it was. The
        // pages are the heap's, no object's any more: an address, not a pointer, names them.
        if (last > first)
            madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE); // NOLINT(performance-no-int-to-ptr)
    });
}

void THeapPages::GiveBack()
{
    // The word list kept for the next of its size first, then every arena, and the free
    // pages inside them too, not only the heap's top.
    TKeptBlocks::Release();
    malloc_trim(0);
}

void THeapPages::GiveBackWhenIdle()
{
    std::call_once(idleOnce, [] {
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            new TIdleGiveBack(dispatcher);
    });
}
