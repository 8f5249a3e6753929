#pragma once

#include "uIBuffer.h"

#include <QByteArray>

class BufferManager
{
public:
    // A copy of the buffer's first Size bytes: a finished frame or card file.
    static QByteArray ToBytes(const IBuffer &buffer);
};
