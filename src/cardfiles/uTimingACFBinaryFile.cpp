/*
 * Lays out the body of a timing region: a head with the label widths, flags, target time and digit
 * data, then the image, units, digit and border words. Offsets reserved in the head are filled in
 * when their blocks are reached.
 */
#include "uTimingACFBinaryFile.h"

#include "uACFRequire.h"
#include "uDataStructBinaryWriter.h"

using W = DataStructBinaryWriter;

TimingACFBinaryFile::TimingACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info), m_timing(RequireMatrixInfo<TimingBinaryMatrixInfo>(info, "计时二进制模型参数没有设置"))
{
}

std::int64_t TimingACFBinaryFile::BodySizeOf(const TimingBinaryMatrixInfo &info)
{
    // The 58 bytes stand for everything in WriteBody except the word lists, so the two must change
    // together.
    return 58 + GetWordListSize(info.ImageWords) + GetWordListSize(info.UnitsWords)
           + GetWordListsSize(info.Digits) + GetWordListsSize(info.BorderWords);
}

void TimingACFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    WriteStart(buffer, 4);
    const qsizetype image = ReserveOffset(buffer);
    const qsizetype border = W::WriteBorderHead(buffer, m_info.BorderRecord);
    for (const std::uint8_t b : m_timing.LabelWidths)
        buffer.PutByte(b);
    buffer.PutUInt16(0);
    buffer.PutUInt16(m_timing.Flags);
    W::WriteDateTimeRecord(buffer, m_timing.Target);
    const qsizetype digits = WriteDigitHead(buffer, m_timing.Digits);
    buffer.PutUInt16(m_timing.UnitsWidth);
    buffer.PutUInt16(m_timing.UnitsHeight);
    const qsizetype units = ReserveOffset(buffer);

    // Patching and writing go in pairs: a block written before its patch would leave the offset
    // pointing past the block's start.
    PatchOffset(buffer, image);
    WriteWordList(buffer, m_timing.ImageWords);
    PatchOffset(buffer, units);
    WriteWordList(buffer, m_timing.UnitsWords);
    PatchOffset(buffer, digits);
    WriteDigitWords(buffer, m_timing.Digits);
    WriteBorder(buffer, border);
}
