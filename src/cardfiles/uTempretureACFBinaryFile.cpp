/*
 * Lays out the body of a temperature region: a head of fixed fields, then the image, unit, digit
 * and border words. The head refers to these blocks by offsets, which are reserved first and
 * patched once each block's position is reached.
 */
#include "uTempretureACFBinaryFile.h"

#include "uACFRequire.h"
#include "uDataStructBinaryWriter.h"

using W = DataStructBinaryWriter;

TempretureACFBinaryFile::TempretureACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info),
      m_tempreture(RequireMatrixInfo<TempretureBinaryMatrixInfo>(info, "温度二进制模型参数没有设置"))
{
}

std::int64_t TempretureACFBinaryFile::BodySizeOf(const TempretureBinaryMatrixInfo &info)
{
    // The 48 bytes stand for all that is not a word list, the closing zero word included; a new
    // field in WriteBody must be added here too.
    return 48 + GetWordListSize(info.ImageWords) + GetWordListSize(info.UnitWords)
           + GetWordListsSize(info.Digits) + GetWordListsSize(info.BorderWords);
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

    // Each offset is patched just before its block is written, while the position is still the
    // block's start.
    PatchOffset(buffer, image);
    WriteWordList(buffer, m_tempreture.ImageWords);
    PatchOffset(buffer, unit);
    WriteWordList(buffer, m_tempreture.UnitWords);
    PatchOffset(buffer, glyphs);
    WriteDigitWords(buffer, m_tempreture.Digits);
    WriteBorder(buffer, border);
    buffer.PutUInt16(0);
}
