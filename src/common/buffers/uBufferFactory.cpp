#include "buffers/uBufferFactory.h"

#include "buffers/uBufferExceptions.h"
#include "buffers/uDefaultBufferAllocator.h"

std::unique_ptr<IBufferAllocator> BufferFactory::CreateAllocator()
{
    return std::make_unique<DefaultBufferAllocator>();
}

std::unique_ptr<IBuffer> BufferFactory::Allocate(qint64 count)
{
    // The allocator holds no state, so one on the stack serves each request.
    DefaultBufferAllocator allocator;
    return allocator.Allocate(count);
}

void BufferFactory::CheckRequest(qint64 count)
{
    if (count > MaxBufferSize)
        throw BufferException(BufferTexts::AllocateTooLarge(count, MaxBufferSize));
}
