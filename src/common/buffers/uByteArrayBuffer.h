#pragma once

#include "buffers/uAbstractBuffer.h"

// Shared storage of a buffer and its views: the bytes and their count.
struct TByteStorage
{
    std::shared_ptr<std::uint8_t[]> Bytes;
    int Length = 0;

    // A new zero-filled storage of length bytes.
    static TByteStorage Create(int length);
};

// A buffer whose storage is a byte array, shared by reference with the views made
// from it (Duplicate, Slice).
class ByteArrayBuffer : public AbstractBuffer
{
public:
    // A new zero-filled array of capacity bytes.
    explicit ByteArrayBuffer(int capacity);
    // A buffer over bytes baseOffset .. baseOffset + capacity - 1 of existing storage,
    // shared, not copied.
    ByteArrayBuffer(TByteStorage storage, int baseOffset, int capacity);

    using AbstractBuffer::Put;

    std::span<std::uint8_t> GetArray() override;
    std::span<const std::uint8_t> GetArray() const override;
    IBuffer &Compact() override;
    std::unique_ptr<IBuffer> Duplicate() const override;
    std::unique_ptr<IBuffer> Slice() const override;
    std::unique_ptr<IBuffer> ReadBuffer(int count) override;
    IBuffer &Put(IBuffer &source, int count) override;
    IBuffer &PutByte(std::uint32_t value) override;

protected:
    QString ClassName() const override;
    qint64 StorageLength() const override;

    void RawSetByte(int index, std::uint8_t value) final;
    void RawSetBytes(int index, const std::uint8_t *source, int count) final;
    void RawSetShort(int index, std::uint16_t value) final;
    void RawSetInt(int index, std::uint32_t value) final;
    std::uint8_t RawGetByte(int index) const final;
    QByteArray RawGetBytes(int index, int count) const final;
    std::uint16_t RawGetShort(int index) const final;
    std::uint32_t RawGetInt(int index) const final;
    // Drops this buffer's reference only; views keep their bytes.
    void FreeStorage() noexcept final;

    const TByteStorage &Storage() const { return m_storage; }

private:
    TByteStorage m_storage;
};

// A view on the storage of another buffer (Duplicate, Slice). Releasing or freeing the
// view never touches the other buffer's bytes.
class DelegateReleaseBuffer final : public ByteArrayBuffer
{
public:
    DelegateReleaseBuffer(TByteStorage storage, int baseOffset, int capacity);

protected:
    QString ClassName() const override;
};
