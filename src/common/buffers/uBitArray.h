#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One LED bit: 0 or 1.
using TBit = uint8_t;

// A range-checked list of bits: one bit plane of a card matrix, one bit per LED.
// Bits are packed 64 to a word, the first bit of each word in its most significant bit,
// so 16 consecutive LEDs come out as one card word (first LED in bit 15) without a loop
// over single bits. Bits past Count are always zero.
class TBitArray
{
public:
    TBitArray() = default;
    explicit TBitArray(int count) { SetCount(count); }

    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // Appends one bit and answers its index.
    int Add(TBit bit);
    // Appends count zero bits.
    void AddZeros(int count) { SetCount(m_count + count); }
    // Appends 16 bits, bit 15 of the word first.
    void AddWord16(uint16_t word);
    // Grows with zero bits or drops bits at the end.
    void SetCount(int count);
    void Clear() { SetCount(0); }
    void Reserve(int count) { m_words.reserve(WordsFor(count)); }

    // Reading outside 0..Count-1 raises std::out_of_range.
    TBit operator[](int index) const { return Get(index); }
    TBit Get(int index) const
    {
        CheckIndex(index);
        return (m_words[static_cast<std::size_t>(index) >> 6] & Mask(index)) ? 1 : 0;
    }
    // Outside 0..Count-1 nothing changes and nothing is raised.
    void SetBit(int index, bool value)
    {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(m_count))
            return;
        uint64_t &word = m_words[static_cast<std::size_t>(index) >> 6];
        const uint64_t mask = Mask(index);
        word = (word & ~mask) | (mask & (uint64_t(0) - uint64_t(value)));
    }

    // The 16 bits from index on, the bit at index in bit 15; bits past Count read as 0.
    // index must lie in 0..Count-1 (std::out_of_range otherwise).
    uint16_t GetWord16(int index) const;
    // Writes 16 bits from index on, bit 15 of the word first; bits past Count are dropped.
    void SetWord16(int index, uint16_t word);

    int CountOnes() const;

    // The packed storage, first bit in the most significant bit of word 0.
    const std::vector<uint64_t> &Words() const { return m_words; }

    bool operator==(const TBitArray &other) const
    {
        return m_count == other.m_count && m_words == other.m_words;
    }

private:
    static std::size_t WordsFor(int count) { return (static_cast<std::size_t>(count) + 63) / 64; }
    static uint64_t Mask(int index) { return uint64_t(1) << (63 - (index & 63)); }
    void CheckIndex(int index) const
    {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(m_count))
            ThrowOutOfRange();
    }
    [[noreturn]] static void ThrowOutOfRange();

    std::vector<uint64_t> m_words;
    int m_count = 0;
};
