/*
 * Lays out a clock region: a fixed head with positions, glyph boxes and offset placeholders, then
 * the word blocks they point to. The constructor narrows the general record to the clock kind and
 * throws ECardFileError for another kind. WriteBody and BodySizeOf describe the same layout and
 * must change together.
 */
#include "regionfiles/uClockACFBinaryFile.h"

#include "regionfiles/uACFRequire.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

using W = DataStructBinaryWriter;

namespace {

void WriteGlyphBox(TCardFileBuffer &buffer, const DateTimeCharactersInfo &chars)
{
    for (int twice = 0; twice < 2; ++twice) {
        buffer.PutByte(chars.GlyphWidth);
        buffer.PutByte(chars.GlyphHeight);
    }
}

// N comes from the array type, so the number of positions is fixed at compile time and the head
// keeps a constant length.
template <std::size_t N>
void WriteWords(TCardFileBuffer &buffer, const std::array<std::uint16_t, N> &values)
{
    for (const std::uint16_t v : values)
        buffer.PutUInt16(v);
}

} // namespace

ClockACFBinaryFile::ClockACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info), m_clock(RequireMatrixInfo<ClockBinaryMatrixInfo>(info, CardFileTexts::NoClockModel))
{
}

std::int64_t ClockACFBinaryFile::BodySizeOf(const ClockBinaryMatrixInfo &info)
{
    // The 90 stands for the fixed head, of which the three glyph boxes take 4 bytes each, 12 in
    // all.
    return 90 + GetWordListSize(info.StillWords) + GetWordListsSize(info.DateChars.GlyphWords)
           + GetWordListsSize(info.WeekChars.GlyphWords) + GetWordListsSize(info.TimeChars.GlyphWords)
           + GetWordListsSize(info.BorderWords);
}

void ClockACFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    WriteStart(buffer, 2);
    const qsizetype still = ReserveOffset(buffer);
    const qsizetype border = W::WriteBorderHead(buffer, m_info.BorderRecord);
    buffer.PutUInt16(0);
    buffer.PutUInt16(0);
    for (const std::uint8_t b : m_clock.TimeOffset)
        buffer.PutByte(b);
    buffer.PutUInt16(0);
    buffer.PutUInt16(m_clock.Flags);
    WriteGlyphBox(buffer, m_clock.DateChars);
    WriteWords(buffer, m_clock.DatePositions);
    const qsizetype date = ReserveOffset(buffer);
    WriteGlyphBox(buffer, m_clock.WeekChars);
    WriteWords(buffer, m_clock.WeekPosition);
    const qsizetype week = ReserveOffset(buffer);
    WriteGlyphBox(buffer, m_clock.TimeChars);
    WriteWords(buffer, m_clock.TimePositions);
    const qsizetype time = ReserveOffset(buffer);

    // PatchOffset gets no target position, so each call must come right before the block it points
    // to. The border stays last, and WriteBorder patches its placeholder itself.
    PatchOffset(buffer, still);
    WriteWordList(buffer, m_clock.StillWords);
    PatchOffset(buffer, date);
    WriteWordLists(buffer, m_clock.DateChars.GlyphWords);
    PatchOffset(buffer, week);
    WriteWordLists(buffer, m_clock.WeekChars.GlyphWords);
    PatchOffset(buffer, time);
    WriteWordLists(buffer, m_clock.TimeChars.GlyphWords);
    WriteBorder(buffer, border);
}
