/*
 * Moves a cursor over storage that a derived class owns and checks each access before the raw
 * operation runs. Gets are bounded by Size and puts by Capacity; a put that passes Size extends
 * it. The usual path is put, Flip, get, then Clear for the next round. The cursor keeps mark <=
 * Position <= Size <= Capacity, and a relative get or put moves it only after its check has
 * passed, so a refused call leaves it in place.
 */
#include "buffers/uAbstractBuffer.h"

#include "buffers/uBufferExceptions.h"

#include <algorithm>
#include <cstring>

// The capacity is taken unchecked, since StorageLength is pure virtual and cannot be called during
// construction. The storage class must pass one that fits.
AbstractBuffer::AbstractBuffer(int baseOffset, int capacity)
{
    m_baseOffset = baseOffset;
    m_capacity = capacity;
}

void AbstractBuffer::RaiseOutOfRange()
{
    throw BufferException(BufferTexts::OutOfRange());
}

void AbstractBuffer::RaiseReadOnly()
{
    throw BufferReadOnlyException();
}

void AbstractBuffer::RaiseReleased()
{
    throw BufferReleasedException();
}

// Capacity and BaseOffset are not copied, so the receiver's own capacity must be able to hold the
// copied Size.
void AbstractBuffer::CopyCursor(const AbstractBuffer &from)
{
    m_size = from.m_size;
    m_position = from.m_position;
    m_markIndex = from.m_markIndex;
    m_readOnly = from.m_readOnly;
}

void AbstractBuffer::SetCapacity(int capacity)
{
    if (capacity < 0)
        throw BufferException(BufferTexts::NegativeCapacity());
    // The storage never grows, so bytes beyond it must never become writable.
    if (capacity > StorageLength())
        throw BufferException(BufferTexts::OutOfRange());
    // Shrinking pulls the cursor along: with Size 80, Position 60 and mark 50, a capacity of 40
    // gives Size 40, Position 40 and no mark. Growing leaves Size as it is.
    m_capacity = capacity;
    TrimSize(std::min(m_size, capacity));
}

void AbstractBuffer::SetSize(int size)
{
    if (size < 0 || size > m_capacity)
        throw BufferException(BufferTexts::SizeOutOfRange());
    TrimSize(size);
}

// Expects a size the caller has checked against Capacity. Position is pulled in first because the
// mark is then compared with it.
void AbstractBuffer::TrimSize(int size)
{
    m_size = size;
    m_position = std::min(m_position, size);
    if (m_markIndex > m_position)
        m_markIndex = -1;
}

void AbstractBuffer::SetPosition(int position)
{
    // The limit is Size, not Capacity: Position cannot jump over bytes that were never put. Moving
    // back before the mark drops it.
    if (position < 0 || position > m_size)
        throw BufferException(BufferTexts::PositionOutOfRange());
    m_position = position;
    if (m_markIndex > position)
        m_markIndex = -1;
}

void AbstractBuffer::SetKeep(bool keep)
{
    // Once the buffer is released the flag can no longer change. While it is set, Release does
    // nothing.
    CheckLive();
    m_keep.store(keep, std::memory_order_release);
}

// Only the cursor is reset; the stored bytes stay until they are overwritten.
IBuffer &AbstractBuffer::Clear()
{
    m_position = 0;
    m_size = 0;
    m_markIndex = -1;
    return *this;
}

IBuffer &AbstractBuffer::Flip()
{
    // Size must take the old Position before that is zeroed. After 10 bytes were put from the
    // start, this leaves Size 10 and Position 0, ready to read those 10.
    m_size = m_position;
    m_position = 0;
    m_markIndex = -1;
    return *this;
}

IBuffer &AbstractBuffer::Mark()
{
    m_markIndex = m_position;
    return *this;
}

// The mark survives, so the same stretch can be read again and again.
IBuffer &AbstractBuffer::Reset()
{
    if (m_markIndex < 0)
        throw BufferInvalidMarkException();
    m_position = m_markIndex;
    return *this;
}

IBuffer &AbstractBuffer::Rewind()
{
    m_position = 0;
    m_markIndex = -1;
    return *this;
}

IBuffer &AbstractBuffer::Skip(int count)
{
    // An empty buffer ignores any count, even one that would be out of range otherwise.
    if (m_size == 0)
        return *this;
    // Summed in 64 bits so that a large count cannot overflow before the check. A negative count
    // moves back.
    const qint64 target = qint64(m_position) + count;
    if (target < 0 || target > m_size)
        throw BufferException(BufferTexts::PositionOutOfRange());
    SetPosition(int(target));
    return *this;
}

void AbstractBuffer::Release()
{
    if (Keep() || Released())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Asked again under the lock: a second thread may have passed the first test while another was
    // freeing, and the storage must be freed once only.
    if (Keep() || Released())
        return;
    FreeStorage();
    m_released.store(true, std::memory_order_release);
}

// Searches from Position to Size without moving the cursor. An empty pattern matches at Position.
int AbstractBuffer::IndexOf(QByteArrayView pattern) const
{
    if (pattern.isEmpty())
        return m_position;
    CheckLive();
    if (pattern.size() > Remaining())
        return -1;
    const auto storage = GetArray();
    const auto *begin = storage.data() + m_baseOffset + m_position;
    const auto *end = storage.data() + m_baseOffset + m_size;
    const auto *first = reinterpret_cast<const std::uint8_t *>(pattern.data());
    const auto *found = std::search(begin, end, first, first + pattern.size());
    // The answer counts from BaseOffset, not from Position, so it suits SetPosition and GetByteAt.
    // With BaseOffset 4, a match at storage index 9 gives 5.
    return found == end ? -1 : int(found - (storage.data() + m_baseOffset));
}

QString AbstractBuffer::ToString() const
{
    return QStringLiteral("[%1, Position = %2, Size = %3, Capacity = %4]")
        .arg(ClassName())
        .arg(m_position)
        .arg(m_size)
        .arg(m_capacity);
}

namespace {

QString HexDumpRow(std::span<const std::uint8_t> storage, qint64 rowStart, qint64 position,
                   qint64 size)
{
    QString row = QStringLiteral("%1H:").arg(rowStart, 8, 16, QLatin1Char('0')).toUpper();
    QByteArray text;
    for (qint64 index = rowStart; index < rowStart + 16; ++index) {
        row += (index == position || index == size) ? QLatin1Char('*') : QLatin1Char(' ');
        // Places past the storage are filled with blanks to keep the text column aligned.
        if (index >= qint64(storage.size())) {
            row += QLatin1String("  ");
            continue;
        }
        const std::uint8_t byte = storage[std::size_t(index)];
        row += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        text += char(byte);
    }
    // The row is decoded as a whole because a local character may take several bytes. Control
    // characters then become dots, so a line break in the data cannot split the row.
    QString decoded = QString::fromLocal8Bit(text);
    for (QChar &c : decoded) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('.');
    }
    return row + QLatin1String(" : ") + decoded;
}

} // namespace

QString AbstractBuffer::HexDump() const
{
    QString dump = ToString();
    const auto storage = GetArray();
    // Rounded up: a capacity of 20 gives 2 rows.
    const qint64 rows = (qint64(m_capacity) + 15) / 16;
    // Rows count storage bytes from index 0, so the markers stand at storage indexes too:
    // on a slice they mark its own Position and Size, not its parent's.
    for (qint64 r = 0; r < rows; ++r) {
        dump += QLatin1String("\r\n");
        dump += HexDumpRow(storage, r * 16, qint64(m_baseOffset) + m_position,
                           qint64(m_baseOffset) + m_size);
    }
    return dump;
}

std::uint8_t AbstractBuffer::GetByte()
{
    // BeginGet throws before anything is read, so Position moves only after a successful read. The
    // other relative gets follow the same order.
    const std::uint8_t value = RawGetByte(BeginGet(1));
    m_position += 1;
    return value;
}

QByteArray AbstractBuffer::GetBytes(int count)
{
    QByteArray bytes = RawGetBytes(BeginGet(count), count);
    m_position += count;
    return bytes;
}

QByteArray AbstractBuffer::GetRemainingBytes()
{
    return GetBytes(Remaining());
}

QByteArray AbstractBuffer::GetBytesWithLength()
{
    // The count is read and checked before the cursor moves, so a bad count loses nothing.
    const std::int32_t count = std::int32_t(RawGetInt(BeginGet(4)));
    // This also refuses a negative count. At Position 10 with Size 30, a count of 20 would end at
    // 34, so it raises and Position stays 10.
    CheckReadable(qint64(m_position) + 4, count);
    QByteArray bytes = RawGetBytes(m_baseOffset + m_position + 4, count);
    m_position += 4 + count;
    return bytes;
}

std::uint8_t AbstractBuffer::GetByteAt(int index) const
{
    CheckReadable(index, 1);
    return RawGetByte(m_baseOffset + index);
}

std::uint16_t AbstractBuffer::GetShort()
{
    const std::uint16_t value = RawGetShort(BeginGet(2));
    m_position += 2;
    return value;
}

std::int32_t AbstractBuffer::GetInt()
{
    const auto value = std::int32_t(RawGetInt(BeginGet(4)));
    m_position += 4;
    return value;
}

QString AbstractBuffer::GetStringWithLength()
{
    return QString::fromUtf8(GetBytesWithLength());
}

QString AbstractBuffer::GetString(int count)
{
    // The count is in UTF-8 bytes, not characters.
    return QString::fromUtf8(GetBytes(count));
}

IBuffer &AbstractBuffer::Put(IBuffer &source)
{
    return Put(source, source.Remaining());
}

IBuffer &AbstractBuffer::PutInt8(std::int32_t value)
{
    return PutByte(std::uint32_t(value));
}

IBuffer &AbstractBuffer::PutBytes(QByteArrayView bytes, qsizetype offset, qsizetype count,
                                  bool withLength)
{
    // Written as a subtraction because offset + count could overflow.
    if (offset < 0 || count < 0 || offset > bytes.size() - count)
        throw BufferException(BufferTexts::OutOfRange());
    // Prefix and bytes are checked together: a put that does not fit writes nothing.
    const qint64 prefix = withLength ? 4 : 0;
    // With Position 10 and Capacity 16, 5 bytes and their prefix would end at 19 and are refused.
    // Passing also proves that count fits an int.
    CheckWritable(m_position, prefix + count);
    if (withLength) {
        RawSetInt(m_baseOffset + m_position, std::uint32_t(count));
        // Moves Position past the prefix, so the bytes below land behind it.
        AdvanceAfterPut(4);
    }
    const auto *first = reinterpret_cast<const std::uint8_t *>(bytes.data()) + offset;
    RawSetBytes(m_baseOffset + m_position, first, int(count));
    AdvanceAfterPut(int(count));
    return *this;
}

IBuffer &AbstractBuffer::PutBytes(QByteArrayView bytes, bool withLength)
{
    return PutBytes(bytes, 0, bytes.size(), withLength);
}

IBuffer &AbstractBuffer::PutShort(std::uint32_t value)
{
    // Only the low 16 bits are kept: 0x12345 is stored as 0x2345.
    RawSetShort(BeginPut(2), std::uint16_t(value));
    AdvanceAfterPut(2);
    return *this;
}

IBuffer &AbstractBuffer::PutInt(std::uint32_t value)
{
    RawSetInt(BeginPut(4), value);
    AdvanceAfterPut(4);
    return *this;
}

IBuffer &AbstractBuffer::PutString(QStringView text, bool withLength)
{
    // The temporary UTF-8 array lives until PutBytes returns, so the view stays valid. A prefix
    // counts its bytes: "é" gives 2.
    return PutBytes(QByteArrayView(text.toUtf8()), withLength);
}

IBuffer &AbstractBuffer::PutString(std::string_view utf8, bool withLength)
{
    return PutBytes(QByteArrayView(utf8.data(), qsizetype(utf8.size())), withLength);
}

IBuffer &AbstractBuffer::PutZeros(int count)
{
    // Reserved bytes still hold their old content, hence the fill.
    std::span<std::uint8_t> bytes = Reserve(count);
    std::fill(bytes.begin(), bytes.end(), std::uint8_t(0));
    return *this;
}

std::span<std::uint8_t> AbstractBuffer::Reserve(int count)
{
    // The storage index is taken before the cursor advances. The caller must fill the span, as its
    // bytes already count as readable.
    const int first = BeginPut(count);
    AdvanceAfterPut(count);
    return GetArray().subspan(std::size_t(first), std::size_t(count));
}

IBuffer &AbstractBuffer::PutByteAt(int index, std::uint32_t value)
{
    // Only bytes already inside Size can be patched, and Position stays. A length can thus be put
    // as a placeholder and corrected once the content is known.
    CheckPatch(index, 1);
    RawSetByte(m_baseOffset + index, std::uint8_t(value));
    return *this;
}

IBuffer &AbstractBuffer::PutShortAt(int index, std::uint32_t value)
{
    CheckPatch(index, 2);
    RawSetShort(m_baseOffset + index, std::uint16_t(value));
    return *this;
}

IBuffer &AbstractBuffer::PutIntAt(int index, std::uint32_t value)
{
    CheckPatch(index, 4);
    RawSetInt(m_baseOffset + index, value);
    return *this;
}
