/*
 * Implements byte buffers over a reference-counted array that several buffers can share, each
 * through its own window. A put settles its range and storage index first, then writes the bytes,
 * and only then advances the cursor, while the Raw methods do the plain byte work at an index
 * already settled. Duplicate and Slice hold their own reference to the array, so bytes written
 * through one buffer show in the others.
 */
#include "buffers/uByteArrayBuffer.h"

#include "buffers/uBufferExceptions.h"
#include "buffers/uBufferFactory.h"

#include <cstring>

TByteStorage TByteStorage::Create(int length)
{
    if (length < 0)
        throw BufferException(BufferTexts::NegativeCapacity());
    // make_shared of an array value-initialises it: the bytes start as zero.
    return TByteStorage{std::make_shared<std::uint8_t[]>(std::size_t(length)), length};
}

ByteArrayBuffer::ByteArrayBuffer(int capacity)
    : ByteArrayBuffer(TByteStorage::Create(capacity), 0, capacity)
{
}

ByteArrayBuffer::ByteArrayBuffer(TByteStorage storage, int baseOffset, int capacity)
    : AbstractBuffer(baseOffset, capacity), m_storage(std::move(storage))
{
    if (capacity < 0)
        throw BufferException(BufferTexts::NegativeCapacity());
    // The sum is taken in 64 bits because two large int values could overflow; a window that ends
    // exactly at the storage's end is accepted.
    if (baseOffset < 0 || qint64(baseOffset) + capacity > m_storage.Length)
        throw BufferException(BufferTexts::OutOfRange());
}

QString ByteArrayBuffer::ClassName() const
{
    return QStringLiteral("ByteArrayBuffer");
}

qint64 ByteArrayBuffer::StorageLength() const
{
    return qint64(m_storage.Length) - m_baseOffset;
}

std::span<std::uint8_t> ByteArrayBuffer::GetArray()
{
    return {m_storage.Bytes.get(), std::size_t(m_storage.Length)};
}

std::span<const std::uint8_t> ByteArrayBuffer::GetArray() const
{
    return {m_storage.Bytes.get(), std::size_t(m_storage.Length)};
}

// Slides the unread bytes down to this buffer's byte 0 and leaves Position there, ready for
// reading: with Position 3 and 7 bytes remaining, bytes 3..9 move to 0..6 and Size becomes 7. The
// mark is dropped because the bytes have moved under it.
IBuffer &ByteArrayBuffer::Compact()
{
    CheckWritable(0, 0);
    const int remaining = Remaining();
    std::uint8_t *base = m_storage.Bytes.get() + m_baseOffset;
    if (remaining > 0)
        std::memmove(base, base + m_position, std::size_t(remaining));
    m_position = 0;
    m_size = remaining;
    m_markIndex = -1;
    return *this;
}

std::unique_ptr<IBuffer> ByteArrayBuffer::Duplicate() const
{
    CheckLive();
    auto view = std::make_unique<DelegateReleaseBuffer>(m_storage, m_baseOffset, m_capacity);
    view->CopyCursor(*this);
    return view;
}

std::unique_ptr<IBuffer> ByteArrayBuffer::Slice() const
{
    CheckLive();
    // Base offsets add up, so a slice of a slice still indexes the shared array directly: base 10
    // and Position 4 give a new base of 14.
    auto view = std::make_unique<DelegateReleaseBuffer>(m_storage, m_baseOffset + m_position,
                                                        Remaining());
    // A slice of a read-only buffer must not open its bytes for writing.
    view->SetReadOnly(m_readOnly);
    return view;
}

std::unique_ptr<IBuffer> ByteArrayBuffer::ReadBuffer(int count)
{
    // This buffer is compacted afterwards; refuse up front what Compact would refuse.
    CheckWritable(0, 0);
    std::unique_ptr<IBuffer> result = BufferFactory::Allocate(count);
    // Put moves this buffer's Position past the copied bytes, which is what makes Compact discard
    // them; a count that Put refuses leaves this buffer unmoved.
    result->Put(*this, count);
    Compact();
    return result;
}

IBuffer &ByteArrayBuffer::Put(IBuffer &source, int count)
{
    if (&source == this || count < 0 || count > source.Remaining())
        throw BufferException(BufferTexts::SourceOutOfRange());
    const std::span<const std::uint8_t> from = std::as_const(source).GetArray();
    // GetArray spans the whole storage, so the source's own base has to be added to its Position.
    const qint64 first = qint64(source.BaseOffset()) + source.Position();
    if (first + count > qint64(from.size()))
        throw BufferReleasedException();
    const int to = BeginPut(count);
    // The source may be a view of this same storage with overlapping bytes, hence memmove.
    if (count > 0)
        std::memmove(m_storage.Bytes.get() + to, from.data() + first, std::size_t(count));
    AdvanceAfterPut(count);
    source.SetPosition(source.Position() + count);
    return *this;
}

IBuffer &ByteArrayBuffer::PutByte(std::uint32_t value)
{
    m_storage.Bytes[BeginPut(1)] = std::uint8_t(value);
    AdvanceAfterPut(1);
    return *this;
}

// The index counts from the storage's byte 0, base offset already included, and is not checked
// here; the same holds for the other Raw methods.
void ByteArrayBuffer::RawSetByte(int index, std::uint8_t value)
{
    m_storage.Bytes[index] = value;
}

void ByteArrayBuffer::RawSetBytes(int index, const std::uint8_t *source, int count)
{
    if (count > 0)
        std::memmove(m_storage.Bytes.get() + index, source, std::size_t(count));
}

void ByteArrayBuffer::RawSetShort(int index, std::uint16_t value)
{
    std::uint8_t *at = m_storage.Bytes.get() + index;
    const auto high = std::uint8_t(value >> 8);
    const auto low = std::uint8_t(value);
    at[0] = m_bigEndian ? high : low;
    at[1] = m_bigEndian ? low : high;
}

void ByteArrayBuffer::RawSetInt(int index, std::uint32_t value)
{
    std::uint8_t *at = m_storage.Bytes.get() + index;
    for (int i = 0; i < 4; ++i) {
        const int shift = m_bigEndian ? 24 - 8 * i : 8 * i;
        at[i] = std::uint8_t(value >> shift);
    }
}

std::uint8_t ByteArrayBuffer::RawGetByte(int index) const
{
    return m_storage.Bytes[index];
}

QByteArray ByteArrayBuffer::RawGetBytes(int index, int count) const
{
    return QByteArray(reinterpret_cast<const char *>(m_storage.Bytes.get() + index), count);
}

std::uint16_t ByteArrayBuffer::RawGetShort(int index) const
{
    const std::uint8_t *at = m_storage.Bytes.get() + index;
    return m_bigEndian ? std::uint16_t(at[0] << 8 | at[1]) : std::uint16_t(at[1] << 8 | at[0]);
}

std::uint32_t ByteArrayBuffer::RawGetInt(int index) const
{
    const std::uint8_t *at = m_storage.Bytes.get() + index;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const int shift = m_bigEndian ? 24 - 8 * i : 8 * i;
        // Widened before the shift, since a byte of 0x80 or more shifted by 24 does not fit a
        // signed int.
        value |= std::uint32_t(at[i]) << shift;
    }
    return value;
}

void ByteArrayBuffer::FreeStorage() noexcept
{
    // Length falls to 0 together with the pointer, so GetArray then gives an empty span.
    m_storage = TByteStorage{};
}

DelegateReleaseBuffer::DelegateReleaseBuffer(TByteStorage storage, int baseOffset, int capacity)
    : ByteArrayBuffer(std::move(storage), baseOffset, capacity)
{
}

QString DelegateReleaseBuffer::ClassName() const
{
    return QStringLiteral("DelegateReleaseBuffer");
}
