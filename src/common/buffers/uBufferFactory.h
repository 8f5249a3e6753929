#pragma once

#include "buffers/uIBufferAllocator.h"

#include <memory>

// How the program gets every buffer: card files, frames, ReadBuffer.
class BufferFactory
{
public:
    // The largest buffer a card file or frame may use.
    static constexpr qint64 MaxBufferSize = 51'200'000;
    // The receive array of the UDP transport (the largest datagram it accepts).
    static constexpr int MaxReceiveSize = 10'240;

    static std::unique_ptr<IBufferAllocator> CreateAllocator();
    // A new zero-filled, big-endian buffer of at least count bytes. Requests are taken
    // in 64 bits, so a size computed from outside values cannot wrap past the checks.
    static std::unique_ptr<IBuffer> Allocate(qint64 count);
    // Raises "分配缓冲容量 %d 字节超过所允许最大缓冲长度 %d 字节。" for a request above
    // MaxBufferSize; builders call it before they compute anything from the size.
    static void CheckRequest(qint64 count);
};
