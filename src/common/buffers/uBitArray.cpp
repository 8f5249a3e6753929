/*
 * Resizes, reads, writes and counts bits packed in 64-bit words. Appending first grows the list
 * with zero bits through SetCount, then writes the new ones. SetCount and SetWord16 keep bits past
 * Count zero; growth, CountOnes and operator== rely on it.
 */
#include "buffers/uBitArray.h"

#include <bit>
#include <stdexcept>

void TBitArray::ThrowOutOfRange()
{
    throw std::out_of_range("Argument out of range");
}

int TBitArray::Add(TBit bit)
{
    SetCount(m_count + 1);
    if (bit)
        m_words.back() |= Mask(m_count - 1);
    return m_count - 1;
}

void TBitArray::AddWord16(uint16_t word)
{
    const int at = m_count;
    SetCount(m_count + 16);
    SetWord16(at, word);
}

void TBitArray::SetCount(int count)
{
    if (count < 0)
        throw std::out_of_range("Argument out of range");
    m_words.resize(WordsFor(count), 0);
    // Clears dropped bits in the last word, or later growth would bring them back. Count 70 keeps
    // 6 bits there, a shift of 58.
    if (count < m_count && (count & 63))
        m_words.back() &= ~uint64_t(0) << (64 - (count & 63));
    m_count = count;
}

uint16_t TBitArray::GetWord16(int index) const
{
    CheckIndex(index);
    const std::size_t k = static_cast<std::size_t>(index) >> 6;
    const int offset = index & 63;
    uint64_t bits = m_words[k] << offset;
    // From offset 49 on, the bits span two words: at index 60, 4 come from this word and 12 from
    // the next.
    if (offset > 48 && k + 1 < m_words.size())
        bits |= m_words[k + 1] >> (64 - offset);
    return static_cast<uint16_t>(bits >> 48);
}

void TBitArray::SetWord16(int index, uint16_t word)
{
    CheckIndex(index);
    const int available = m_count - index;
    uint64_t bits = uint64_t(word) << 48;
    uint64_t keep = uint64_t(0xFFFF) << 48;
    // With 5 bits left, the mask keeps the word's top 5 and drops the rest.
    if (available < 16) {
        keep &= ~uint64_t(0) << (64 - available);
        bits &= keep;
    }
    const std::size_t k = static_cast<std::size_t>(index) >> 6;
    const int offset = index & 63;
    m_words[k] = (m_words[k] & ~(keep >> offset)) | (bits >> offset);
    if (offset > 48 && k + 1 < m_words.size()) {
        const int shift = 64 - offset;
        m_words[k + 1] = (m_words[k + 1] & ~(keep << shift)) | (bits << shift);
    }
}

int TBitArray::CountOnes() const
{
    int ones = 0;
    for (uint64_t word : m_words)
        ones += std::popcount(word);
    return ones;
}
