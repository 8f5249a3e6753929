#pragma once

#include <QString>

#include <stdexcept>

// Failures of the byte buffers. Every one carries the system's own text; what() gives it
// as UTF-8 for logs and test output.
class BufferException : public std::runtime_error
{
public:
    explicit BufferException(const QString &text);
    QString Text() const { return m_text; }

private:
    QString m_text;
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
QString OutOfRange();         // index or count outside the readable or writable bytes
QString SourceOutOfRange();   // a put from another buffer asks for more than it holds
QString NegativeCapacity();
QString SizeOutOfRange();
QString PositionOutOfRange();
QString AllocateNotPositive();
QString AllocateTooLarge(qint64 requested, qint64 limit);
}
