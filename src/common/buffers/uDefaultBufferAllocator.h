#pragma once

#include "buffers/uByteArrayBuffer.h"
#include "buffers/uIBufferAllocator.h"

#include <array>

// Rounds small requests up to one of eight size classes so that frames and small card
// files come in a few fixed array sizes; larger requests get exactly what they ask.
class DefaultBufferAllocator final : public IBufferAllocator
{
public:
    class PooledByteArrayBuffer;

    static constexpr std::array<int, 8> SizeClasses{256, 512, 768, 1024, 1280, 1536, 1792, 2048};

    // The capacity a request of count bytes (1 .. the buffer limit) receives.
    static int CapacityFor(int count);

    // count <= 0 raises "size,分配的缓冲容量必须大于0。"; above the buffer limit raises the
    // limit text before anything is allocated.
    std::unique_ptr<IBuffer> Allocate(qint64 count) override;
};

class DefaultBufferAllocator::PooledByteArrayBuffer final : public ByteArrayBuffer
{
public:
    explicit PooledByteArrayBuffer(int capacity);

protected:
    QString ClassName() const override;
};
