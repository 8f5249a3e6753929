/*
 * Lays out a timer region: label widths, flags, target time, digit head and units size, then the
 * blocks shared with the temperature file. The constructor throws ECardFileError unless the record
 * is a timing one.
 */
#include "regionfiles/uTimingACFBinaryFile.h"

#include "regionfiles/uACFRequire.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

using W = DataStructBinaryWriter;

TimingACFBinaryFile::TimingACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info), m_timing(RequireMatrixInfo<TimingBinaryMatrixInfo>(info, CardFileTexts::NoTimingModel))
{
}

std::int64_t TimingACFBinaryFile::BodySizeOf(const TimingBinaryMatrixInfo &info)
{
    // The 58 covers all that WriteBody puts before the digit blocks; nothing follows them here.
    return 58 + DigitBlocksSize(info.ImageWords, info.UnitsWords, info.Digits, info.BorderWords);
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
    // Returns the placeholder for the glyph words, which are written only after the image and
    // units.
    const qsizetype digits = WriteDigitHead(buffer, m_timing.Digits);
    buffer.PutUInt16(m_timing.UnitsWidth);
    buffer.PutUInt16(m_timing.UnitsHeight);
    const qsizetype units = ReserveOffset(buffer);

    WriteDigitBlocks(buffer, {image, units, digits, border}, m_timing.ImageWords, m_timing.UnitsWords,
                     m_timing.Digits);
}
