/*
 * Recycles large byte arrays between builds. Take looks for a fitting array and clears it, Keep
 * adds an array as a shared copy, and Release drops them all. One mutex guards the list and its
 * byte count, which must change together. Whether an array is free is not recorded but read from
 * its reference count.
 */
#include "files/uCardFileBufferStore.h"

#include "uHeapPages.h"

#include <cstring>
#include <deque>
#include <mutex>

namespace {

struct TStore
{
    std::mutex Lock;
    qsizetype Bytes = 0;
    // Oldest first, so a full store lets the longest unused array go.
    std::deque<QByteArray> Arrays;
};

TStore &Store()
{
    static TStore store;
    return store;
}

void ReleaseStore() noexcept { TCardFileBufferStore::Release(); }

// The program's give-back of free heap lets the kept arrays go too.
void JoinGiveBack()
{
    static std::once_flag joined;
    std::call_once(joined, [] { THeapPages::AlsoGiveBack(&ReleaseStore); });
}

} // namespace

QByteArray TCardFileBufferStore::Take(qsizetype size)
{
    if (size >= Smallest) {
        // Registers Release with the heap's give-back once per process, at the first large
        // request.
        JoinGiveBack();
        TStore &store = Store();
        const std::lock_guard<std::mutex> hold(store.Lock);
        // The smallest free array that holds the size without wasting more than as much
        // again.
        auto best = store.Arrays.end();
        // Being detached means the store holds the only reference. A request for 100 KiB accepts
        // capacities from 100 to 200 KiB and takes the smallest.
        for (auto it = store.Arrays.begin(); it != store.Arrays.end(); ++it)
            if (it->isDetached() && it->capacity() >= size && it->capacity() <= 2 * size
                && (best == store.Arrays.end() || it->capacity() < best->capacity()))
                best = it;
        if (best != store.Arrays.end()) {
            QByteArray bytes = std::move(*best);
            // Subtracted before the resize, with the same measure Keep added.
            store.Bytes -= bytes.capacity();
            store.Arrays.erase(best);
            bytes.resize(size);
            // A reused array still holds the bytes of an earlier file, and callers rely on zeros.
            std::memset(bytes.data(), 0, static_cast<std::size_t>(size));
            return bytes;
        }
    }
    return QByteArray(size, '\0');
}

void TCardFileBufferStore::Keep(const QByteArray &bytes)
{
    if (bytes.capacity() < Smallest || bytes.capacity() > Capacity)
        return;
    TStore &store = Store();
    const std::lock_guard<std::mutex> hold(store.Lock);
    // Copies of one array share their data pointer; a second entry would count its bytes twice and
    // keep it from ever being detached.
    for (const QByteArray &kept : store.Arrays)
        if (kept.constData() == bytes.constData())
            return;
    // Drops from the front until the newcomer fits; the size check above ensures that this
    // succeeds.
    while (!store.Arrays.empty() && store.Bytes + bytes.capacity() > Capacity) {
        store.Bytes -= store.Arrays.front().capacity();
        store.Arrays.pop_front();
    }
    store.Arrays.push_back(bytes);
    store.Bytes += bytes.capacity();
}

void TCardFileBufferStore::Release() noexcept
{
    // Declared outside the locked block, so the arrays are freed after the mutex is released.
    std::deque<QByteArray> released;
    {
        TStore &store = Store();
        const std::lock_guard<std::mutex> hold(store.Lock);
        released.swap(store.Arrays);
        store.Bytes = 0;
    }
}

qsizetype TCardFileBufferStore::KeptBytes()
{
    TStore &store = Store();
    const std::lock_guard<std::mutex> hold(store.Lock);
    return store.Bytes;
}
