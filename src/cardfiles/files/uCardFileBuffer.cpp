/*
 * Implements a bounded byte buffer whose storage is borrowed from the buffer store and offered
 * back on destruction. Writes all pass through Reserve, which checks the capacity and moves
 * position and used length, while the poke methods change bytes already written. To read back what
 * was written, call Flip first, so that the position returns to the start and the used length
 * marks the end.
 */
#include "files/uCardFileBuffer.h"

#include "files/uCardFileBufferStore.h"
#include "uCardFileError.h"
#include "uCardFileTexts.h"

#include <cstring>

namespace {

QString RangeText()
{
    return CardFileTexts::BufferRange.Text();
}

} // namespace

// A negative capacity counts as zero; such a buffer raises at the first byte written.
TCardFileBuffer::TCardFileBuffer(qsizetype capacity)
    : m_bytes(TCardFileBufferStore::Take(capacity > 0 ? capacity : 0))
{
}

// Keep can throw, for instance when its list has to grow, and an exception must not leave a
// destructor.
TCardFileBuffer::~TCardFileBuffer()
{
    try {
        TCardFileBufferStore::Keep(m_bytes);
    } catch (const std::exception &) {
        // Kept or not, the bytes are the buffer's own to free.
    }
}

TCardFileBuffer TCardFileBuffer::FromBytes(const QByteArray &bytes)
{
    TCardFileBuffer buffer(bytes.size());
    buffer.PutBytes(bytes);
    buffer.Flip();
    return buffer;
}

void TCardFileBuffer::SetPosition(qsizetype position)
{
    if (position < 0 || position > m_size)
        throw ECardFileError(CardFileTexts::BufferPosition.Text());
    m_position = position;
}

void TCardFileBuffer::Flip()
{
    // The order matters: resetting the position first would lose the length.
    m_size = m_position;
    m_position = 0;
}

void TCardFileBuffer::CheckWrite(qsizetype count) const
{
    // Writing exactly up to the capacity is allowed: at position 8 of 10, two bytes fit and three
    // raise.
    if (count < 0 || m_position + count > m_bytes.size())
        throw ECardFileError(RangeText());
}

void TCardFileBuffer::CheckRead(qsizetype count) const
{
    if (count < 0 || m_position + count > m_size)
        throw ECardFileError(RangeText());
}

std::uint8_t *TCardFileBuffer::Reserve(qsizetype count)
{
    CheckWrite(count);
    // Calling data() detaches an array shared with an earlier Bytes() result, so that result keeps
    // its content. The pointer is good only for the count checked above.
    auto *at = reinterpret_cast<std::uint8_t *>(m_bytes.data()) + m_position;
    m_position += count;
    // Overwriting after a step back leaves the used length alone; it grows only past the old end.
    if (m_position > m_size)
        m_size = m_position;
    return at;
}

void TCardFileBuffer::PutByte(std::uint8_t value)
{
    *Reserve(1) = value;
}

void TCardFileBuffer::PutUInt16(std::uint16_t value)
{
    std::uint8_t *at = Reserve(2);
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void TCardFileBuffer::PutUInt32(std::uint32_t value)
{
    std::uint8_t *at = Reserve(4);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void TCardFileBuffer::PutZeros(qsizetype count)
{
    std::memset(Reserve(count), 0, static_cast<std::size_t>(count));
}

void TCardFileBuffer::PutBytes(const char *data, qsizetype count)
{
    // A count of zero or less writes nothing and raises nothing, unlike PutZeros, where a negative
    // count raises.
    if (count > 0)
        std::memcpy(Reserve(count), data, static_cast<std::size_t>(count));
}

void TCardFileBuffer::PokeUInt32(qsizetype at, std::uint32_t value)
{
    // All four bytes must lie in the used part: with 10 bytes used, 6 is the last valid place.
    if (at < 0 || at + 4 > m_size)
        throw ECardFileError(RangeText());
    for (int i = 0; i < 4; ++i)
        m_bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void TCardFileBuffer::PokeByte(qsizetype at, std::uint8_t value)
{
    if (at < 0 || at + 1 > m_size)
        throw ECardFileError(RangeText());
    m_bytes[at] = static_cast<char>(value);
}

std::uint8_t TCardFileBuffer::GetByte()
{
    CheckRead(1);
    return static_cast<std::uint8_t>(m_bytes[m_position++]);
}

std::uint16_t TCardFileBuffer::GetUInt16()
{
    // Read in a statement of its own so that the low byte is surely taken first; 34 12 gives
    // 0x1234.
    const std::uint16_t low = GetByte();
    return static_cast<std::uint16_t>(low | (GetByte() << 8));
}

std::uint32_t TCardFileBuffer::GetUInt32()
{
    const std::uint32_t low = GetUInt16();
    return low | (static_cast<std::uint32_t>(GetUInt16()) << 16);
}

QByteArray TCardFileBuffer::GetBytes(qsizetype count)
{
    CheckRead(count);
    QByteArray out = m_bytes.mid(m_position, count);
    m_position += count;
    return out;
}
