#pragma once

#include "buffers/uIBuffer.h"

#include <memory>

// Hands out new buffers: zero-filled, big-endian, Size 0, Position 0.
class IBufferAllocator
{
public:
    virtual ~IBufferAllocator() = default;
    virtual std::unique_ptr<IBuffer> Allocate(qint64 count) = 0;
};
