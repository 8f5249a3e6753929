#include "buffers/uBufferManager.h"

#include "buffers/uBufferExceptions.h"
#include "buffers/uBufferFactory.h"

QByteArray BufferManager::ToBytes(const IBuffer &buffer)
{
    const std::span<const std::uint8_t> storage = buffer.GetArray();
    // Counted from the buffer's own byte 0, so a slice hands out its bytes, not its parent's.
    const qint64 first = buffer.BaseOffset();
    if (first + buffer.Size() > qint64(storage.size()))
        throw BufferReleasedException();
    return QByteArray(reinterpret_cast<const char *>(storage.data() + first), buffer.Size());
}

std::unique_ptr<IBuffer> BufferManager::FromBytes(QByteArrayView bytes)
{
    std::unique_ptr<IBuffer> buffer = BufferFactory::Allocate(bytes.size());
    buffer->PutBytes(bytes);
    buffer->SetPosition(0);
    return buffer;
}
