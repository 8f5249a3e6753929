/*
 * Lays out a temperature region: value, flags, digit head and unit size first, then the image,
 * unit, glyph and border blocks through the shared WriteDigitBlocks. A record of another kind
 * makes the constructor throw ECardFileError.
 */
#include "regionfiles/uTempretureACFBinaryFile.h"

#include "regionfiles/uACFRequire.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

using W = DataStructBinaryWriter;

TempretureACFBinaryFile::TempretureACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info),
      m_tempreture(RequireMatrixInfo<TempretureBinaryMatrixInfo>(info, CardFileTexts::NoTempretureModel))
{
}

std::int64_t TempretureACFBinaryFile::BodySizeOf(const TempretureBinaryMatrixInfo &info)
{
    return 48 + DigitBlocksSize(info.ImageWords, info.UnitWords, info.Digits, info.BorderWords);
}

void TempretureACFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    WriteStart(buffer, 8);
    const qsizetype image = ReserveOffset(buffer);
    const qsizetype border = W::WriteBorderHead(buffer, m_info.BorderRecord);
    buffer.PutUInt16(m_tempreture.Value);
    buffer.PutUInt16(m_tempreture.Flags);
    const qsizetype glyphs = WriteDigitHead(buffer, m_tempreture.Digits);
    buffer.PutUInt16(m_tempreture.UnitWidth);
    buffer.PutUInt16(m_tempreture.UnitHeight);
    const qsizetype unit = ReserveOffset(buffer);

    // The braces follow the field order of TDigitBlocks: image, unit, digits, border. All four are
    // qsizetype, so a swapped pair would still compile and send offsets to the wrong blocks.
    WriteDigitBlocks(buffer, {image, unit, glyphs, border}, m_tempreture.ImageWords,
                     m_tempreture.UnitWords, m_tempreture.Digits);
    buffer.PutUInt16(0);
}
