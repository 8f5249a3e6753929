#pragma once

#include "buffers/uIBuffer.h"

#include <mutex>

// Everything of a buffer that does not depend on how its bytes are stored: the cursor,
// the mark, the range checks, the byte order of 16- and 32-bit values, texts and the
// release protocol. Storage classes supply the raw operations, which take storage
// indexes (BaseOffset already added) that the checks here have proven valid.
class AbstractBuffer : public IBuffer
{
public:
    void SetCapacity(int capacity) override;
    void SetSize(int size) override;
    void SetPosition(int position) override;
    void SetKeep(bool keep) override;
    int Remaining() const override { return m_size - m_position; }
    IBuffer &Clear() override;
    QString HexDump() const override;
    IBuffer &Flip() override;
    int IndexOf(QByteArrayView pattern) const override;
    IBuffer &Mark() override;
    IBuffer &Reset() override;
    IBuffer &Rewind() override;
    void Release() override;
    IBuffer &Skip(int count) override;
    QString ToString() const override;

    std::uint8_t GetByte() override;
    QByteArray GetBytesWithLength() override;
    QByteArray GetBytes(int count) override;
    QByteArray GetRemainingBytes() override;
    std::uint8_t GetByteAt(int index) const override;
    std::uint16_t GetShort() override;
    std::int32_t GetInt() override;
    QString GetStringWithLength() override;
    QString GetString(int count) override;

    using IBuffer::Put;
    IBuffer &Put(IBuffer &source) override;
    IBuffer &PutInt8(std::int32_t value) override;
    IBuffer &PutBytes(QByteArrayView bytes, qsizetype offset, qsizetype count,
                      bool withLength = false) override;
    IBuffer &PutBytes(QByteArrayView bytes, bool withLength = false) override;
    IBuffer &PutShort(std::uint32_t value) override;
    IBuffer &PutInt(std::uint32_t value) override;
    IBuffer &PutString(QStringView text, bool withLength = false) override;
    IBuffer &PutString(std::string_view utf8, bool withLength = false) override;
    IBuffer &PutZeros(int count) override;
    std::span<std::uint8_t> Reserve(int count) override;
    IBuffer &PutByteAt(int index, std::uint32_t value) override;
    IBuffer &PutShortAt(int index, std::uint32_t value) override;
    IBuffer &PutIntAt(int index, std::uint32_t value) override;

    int MarkIndex() const { return m_markIndex; }

protected:
    AbstractBuffer(int baseOffset, int capacity);

    // The class name shown by ToString and HexDump.
    virtual QString ClassName() const = 0;
    // Bytes of storage from BaseOffset on; Capacity never exceeds it.
    virtual qint64 StorageLength() const = 0;

    virtual void RawSetByte(int index, std::uint8_t value) = 0;
    virtual void RawSetBytes(int index, const std::uint8_t *source, int count) = 0;
    virtual void RawSetShort(int index, std::uint16_t value) = 0;
    virtual void RawSetInt(int index, std::uint32_t value) = 0;
    virtual std::uint8_t RawGetByte(int index) const = 0;
    virtual QByteArray RawGetBytes(int index, int count) const = 0;
    virtual std::uint16_t RawGetShort(int index) const = 0;
    virtual std::uint32_t RawGetInt(int index) const = 0;
    virtual void FreeStorage() noexcept = 0;

    // The checks run before every get and put, so they stay inline; only raising is not.
    // Before a get of count bytes at a relative index: not released, inside Size.
    void CheckReadable(qint64 index, qint64 count) const
    {
        CheckLive();
        if (index < 0 || count < 0 || index + count > m_size)
            RaiseOutOfRange();
    }
    // Before a put: not released, not read-only, inside Capacity.
    void CheckWritable(qint64 index, qint64 count) const
    {
        CheckLive();
        if (m_readOnly)
            RaiseReadOnly();
        if (index < 0 || count < 0 || index + count > m_capacity)
            RaiseOutOfRange();
    }
    // Before an absolute put: not released, not read-only, inside Size.
    void CheckPatch(qint64 index, qint64 count) const
    {
        CheckWritable(index, count);
        if (index + count > m_size)
            RaiseOutOfRange();
    }
    void CheckLive() const
    {
        if (Released())
            RaiseReleased();
    }
    // Relative access: check, answer the storage index, then advance when done.
    int BeginGet(int count) const
    {
        CheckReadable(m_position, count);
        return m_baseOffset + m_position;
    }
    int BeginPut(int count) const
    {
        CheckWritable(m_position, count);
        return m_baseOffset + m_position;
    }
    void AdvanceAfterPut(int count)
    {
        m_position += count;
        if (m_position > m_size)
            m_size = m_position;
    }
    [[noreturn, gnu::cold]] static void RaiseOutOfRange();
    [[noreturn, gnu::cold]] static void RaiseReadOnly();
    [[noreturn, gnu::cold]] static void RaiseReleased();
    // Copies the cursor of another buffer (views start where their source stands).
    void CopyCursor(const AbstractBuffer &from);

    int m_markIndex = -1;

private:
    // Sets Size and pulls Position and the mark back inside it.
    void TrimSize(int size);

    std::mutex m_lock;
};
