#pragma once

#include "buffers/uIBuffer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class BufferManager
{
public:
    // A copy of the buffer's first Size bytes: a finished frame or card file.
    static QByteArray ToBytes(const IBuffer &buffer);
    // A new buffer holding the bytes (a card file or frame read back): Size = their count,
    // Position 0, big-endian. Refused like any allocation when empty or above the limit.
    static std::unique_ptr<IBuffer> FromBytes(QByteArrayView bytes);
};
