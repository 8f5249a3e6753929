#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// A byte buffer with a cursor: Capacity bytes may be written, the first Size of them are
// readable, relative gets and puts work at Position. 16- and 32-bit values follow
// BigEndian (true after construction; card files and frames switch it off at once).
// Buffers never grow: a put past Capacity raises instead. Gets and puts check their
// range before touching a byte, so a failed one changes nothing.
//
// Ownership: new buffers (Allocate, Duplicate, Slice, ReadBuffer) are handed out as
// unique_ptr; views share the storage with their parent and keep it alive.
class IBuffer
{
public:
    IBuffer(const IBuffer &) = delete;
    IBuffer &operator=(const IBuffer &) = delete;
    virtual ~IBuffer() = default;

    bool BigEndian() const { return m_bigEndian; }
    void SetBigEndian(bool bigEndian) { m_bigEndian = bigEndian; }
    int Capacity() const { return m_capacity; }
    int Size() const { return m_size; }
    int Position() const { return m_position; }
    // Index in the storage of this buffer's byte 0 (non-zero for slices only).
    int BaseOffset() const { return m_baseOffset; }
    bool Keep() const { return m_keep.load(std::memory_order_acquire); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool Released() const { return m_released.load(std::memory_order_acquire); }

    // Cursor and state.
    virtual void SetCapacity(int capacity) = 0;
    virtual void SetSize(int size) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetKeep(bool keep) = 0;
    virtual int Remaining() const = 0;
    // The whole storage from storage index 0, not a copy; empty once released.
    virtual std::span<std::uint8_t> GetArray() = 0;
    virtual std::span<const std::uint8_t> GetArray() const = 0;
    virtual IBuffer &Clear() = 0;
    virtual IBuffer &Compact() = 0;
    virtual QString HexDump() const = 0;
    virtual std::unique_ptr<IBuffer> Duplicate() const = 0;
    virtual IBuffer &Flip() = 0;
    virtual int IndexOf(QByteArrayView pattern) const = 0;
    virtual IBuffer &Mark() = 0;
    virtual IBuffer &Reset() = 0;
    virtual IBuffer &Rewind() = 0;
    virtual void Release() = 0;
    virtual IBuffer &Skip(int count) = 0;
    virtual std::unique_ptr<IBuffer> Slice() const = 0;
    virtual std::unique_ptr<IBuffer> ReadBuffer(int count) = 0;
    virtual QString ToString() const = 0;

    // Relative gets (absolute for GetByteAt).
    virtual std::uint8_t GetByte() = 0;
    virtual QByteArray GetBytesWithLength() = 0;
    virtual QByteArray GetBytes(int count) = 0;
    virtual QByteArray GetRemainingBytes() = 0;
    virtual std::uint8_t GetByteAt(int index) const = 0;
    virtual std::uint16_t GetShort() = 0;
    virtual std::int32_t GetInt() = 0;
    virtual QString GetStringWithLength() = 0;
    virtual QString GetString(int count) = 0;

    // Relative puts. Values are cut to their low 8, 16 or 32 bits.
    virtual IBuffer &Put(IBuffer &source) = 0;
    virtual IBuffer &Put(IBuffer &source, int count) = 0;
    virtual IBuffer &PutByte(std::uint32_t value) = 0;
    virtual IBuffer &PutInt8(std::int32_t value) = 0;
    virtual IBuffer &PutBytes(QByteArrayView bytes, qsizetype offset, qsizetype count,
                              bool withLength = false) = 0;
    virtual IBuffer &PutBytes(QByteArrayView bytes, bool withLength = false) = 0;
    virtual IBuffer &PutShort(std::uint32_t value) = 0;
    virtual IBuffer &PutInt(std::uint32_t value) = 0;
    // The text as UTF-8, with a 32-bit byte count before it when asked.
    virtual IBuffer &PutString(QStringView text, bool withLength = false) = 0;
    // Bytes that already are UTF-8 (the ASCII fields of frames), written unchanged.
    virtual IBuffer &PutString(std::string_view utf8, bool withLength = false) = 0;
    virtual IBuffer &PutZeros(int count) = 0;
    // A relative put of count bytes that the caller fills itself (pixel words in bulk):
    // checked and counted like any put; the bytes keep what they held until then.
    virtual std::span<std::uint8_t> Reserve(int count) = 0;

    // Absolute puts that patch bytes already written (index + width <= Size); Position
    // and Size stay as they are.
    virtual IBuffer &PutByteAt(int index, std::uint32_t value) = 0;
    virtual IBuffer &PutShortAt(int index, std::uint32_t value) = 0;
    virtual IBuffer &PutIntAt(int index, std::uint32_t value) = 0;

protected:
    IBuffer() = default;

    bool m_bigEndian = true;
    int m_capacity = 0;
    int m_size = 0;
    int m_baseOffset = 0;
    int m_position = 0;
    std::atomic<bool> m_keep{false};
    bool m_readOnly = false;
    std::atomic<bool> m_released{false};
};
