#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The bytes of one card file while it is built or read back: a zero-filled block of fixed
// capacity with a position and a used length. Numbers go in and out little-endian; every
// access outside the capacity (writing) or the used length (reading) raises, so a file
// never grows past what its header announced.
class TCardFileBuffer
{
public:
    explicit TCardFileBuffer(qsizetype capacity);
    // Its bytes stay with the card file store for the next buffer (TCardFileBufferStore).
    ~TCardFileBuffer();
    TCardFileBuffer(TCardFileBuffer &&) noexcept = default;
    TCardFileBuffer &operator=(TCardFileBuffer &&) noexcept = default;
    TCardFileBuffer(const TCardFileBuffer &) = delete;
    TCardFileBuffer &operator=(const TCardFileBuffer &) = delete;
    static TCardFileBuffer FromBytes(const QByteArray &bytes);

    qsizetype Capacity() const { return m_bytes.size(); }
    qsizetype Size() const { return m_size; }
    qsizetype Position() const { return m_position; }
    void SetPosition(qsizetype position);
    // Used length := position, position := 0.
    void Flip();

    void PutByte(std::uint8_t value);
    void PutUInt16(std::uint16_t value);
    void PutUInt32(std::uint32_t value);
    void PutZeros(qsizetype count);
    void PutBytes(const char *data, qsizetype count);
    void PutBytes(const QByteArray &data) { PutBytes(data.constData(), data.size()); }
    // Reserves count bytes at the position for a caller that fills them directly.
    std::uint8_t *Reserve(qsizetype count);
    // Writes the value at an absolute place inside the used length; position unchanged.
    void PokeUInt32(qsizetype at, std::uint32_t value);
    void PokeByte(qsizetype at, std::uint8_t value);

    std::uint8_t GetByte();
    std::uint16_t GetUInt16();
    std::uint32_t GetUInt32();
    QByteArray GetBytes(qsizetype count);

    // The first Size() bytes.
    QByteArray Bytes() const { return m_bytes.left(m_size); }
    const char *Data() const { return m_bytes.constData(); }

private:
    void CheckWrite(qsizetype count) const;
    void CheckRead(qsizetype count) const;

    QByteArray m_bytes;
    qsizetype m_size = 0;
    qsizetype m_position = 0;
};
