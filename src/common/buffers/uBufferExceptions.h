#pragma once

#include "uTextException.h"

// Failures of the byte buffers, each with the system's own text.
class BufferException : public TTextException
{
public:
    using TTextException::TTextException;
};

class BufferReadOnlyException : public BufferException
{
public:
    BufferReadOnlyException();
};

class BufferReleasedException : public BufferException
{
public:
    BufferReleasedException();
};

class BufferInvalidMarkException : public BufferException
{
public:
    BufferInvalidMarkException();
};

// The texts the buffers raise with a plain BufferException.
namespace BufferTexts {
QString OutOfRange();       // index or count outside the readable or writable bytes
QString SourceOutOfRange(); // a put from another buffer asks for more than it holds
QString NegativeCapacity();
QString SizeOutOfRange();
QString PositionOutOfRange();
QString AllocateNotPositive();
QString AllocateTooLarge(qint64 requested, qint64 limit);
} // namespace BufferTexts
