#pragma once

#include <QByteArray>

#include <cstddef>

// The bytes of the card files a process builds, kept from build to build. A build makes its
// members and its container in arrays of megabytes, of the same sizes again at the next
// build; freed, glibc's heap as it comes hands such blocks back to the system and the next
// build has them faulted in and cleared again page by page, which costs many times the
// packing. The store keeps the arrays it handed out and hands one out again once nobody
// else holds it (a member an upload still sends is never written over), so any process (the
// program, a companion, a tool, a test) reuses its builds' memory without the program's heap
// setting. Small arrays come from the heap as any. What is kept goes back to the system when
// the program gives back its free heap (THeapPages::GiveBack). Safe from any thread.
class TCardFileBufferStore
{
public:
    static constexpr qsizetype Smallest = qsizetype{64} << 10;
    // Bytes kept in all, the arrays still held elsewhere among them.
    static constexpr qsizetype Capacity = qsizetype{128} << 20;

    // A zero-filled array of the size, held by the caller alone: a kept one nobody holds any
    // longer, or a new one.
    static QByteArray Take(qsizetype size);
    // The array Take gave, kept (shared) for a later Take once its other holders let it go.
    static void Keep(const QByteArray &bytes);
    // Every kept array let go: those nobody else holds go back to the system.
    static void Release() noexcept;
    // Bytes of the arrays kept now.
    static qsizetype KeptBytes();
};
