#include "uHeapPages.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

std::once_flag usedOnce;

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
        // Without large pages in the kernel this fails and the heap stays as it was.
        if (last > first)
            madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
    });
}
