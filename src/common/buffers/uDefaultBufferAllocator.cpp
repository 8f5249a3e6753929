/*
 * Turns a byte count into a zero-filled buffer: the count is checked, then rounded to a size
 * class, then allocated.
 */
#include "buffers/uDefaultBufferAllocator.h"

#include "buffers/uBufferExceptions.h"
#include "buffers/uBufferFactory.h"

#include <algorithm>

int DefaultBufferAllocator::CapacityFor(int count)
{
    // Finds the first class not below count: 257 gives 512, 2048 stays 2048, and 2049 lies past
    // the last class and is returned unchanged.
    const auto *fit = std::lower_bound(SizeClasses.begin(), SizeClasses.end(), count);
    return fit == SizeClasses.end() ? count : *fit;
}

std::unique_ptr<IBuffer> DefaultBufferAllocator::Allocate(qint64 count)
{
    if (count <= 0)
        throw BufferException(BufferTexts::AllocateNotPositive());
    BufferFactory::CheckRequest(count);
    return std::make_unique<PooledByteArrayBuffer>(CapacityFor(int(count)));
}

DefaultBufferAllocator::PooledByteArrayBuffer::PooledByteArrayBuffer(int capacity)
    : ByteArrayBuffer(capacity)
{
}

QString DefaultBufferAllocator::PooledByteArrayBuffer::ClassName() const
{
    return QStringLiteral("DefaultBufferAllocator.PooledByteArrayBuffer");
}
