/*
 * Writes the bodies of region files: type code and rectangle, a fixed head with reserved offset
 * slots, then the blocks those slots point at. Text and picture pages go out under type 1, dynamic
 * elements and icons under type 7, and the border words come last in both. The BodySizeOf
 * functions add up the same parts beforehand, and the result reaches the base class through
 * info.BodySize, so a change of layout has to be made in both places.
 */
#include "regionfiles/uACFBinaryFile.h"

#include "regionfiles/uACFRequire.h"
#include "uCardFieldCheck.h"
#include "uCardFileError.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

using W = DataStructBinaryWriter;

ACFBinaryFile::ACFBinaryFile(const BinaryMatrixInfo &info) : BinaryFileBase("ACF", info.BodySize), m_info(info)
{
}

void ACFBinaryFile::WriteStart(TCardFileBuffer &buffer, std::uint16_t typeCode) const
{
    buffer.PutUInt16(typeCode);
    W::WriteRegionRect(buffer, m_info.Rect);
}

void ACFBinaryFile::WriteBorder(TCardFileBuffer &buffer, qsizetype borderPlaceholder) const
{
    // The slot is patched before the words are written, so that it refers to the start of the
    // border block.
    PatchOffset(buffer, borderPlaceholder);
    WriteWordLists(buffer, m_info.BorderWords);
}

std::uint16_t ACFBinaryFile::Field16(std::int64_t value, const TMessageText &what) const
{
    return CheckedUInt16(value, CardFileTexts::RegionField.Text({m_info.Name, what.Text()}));
}

std::uint8_t ACFBinaryFile::Field8(std::int64_t value, const TMessageText &what) const
{
    return CheckedByte(value, CardFileTexts::RegionField.Text({m_info.Name, what.Text()}));
}

// Returns the slot for the offset of the digit words. They are written later, so the caller must
// keep the slot and have it patched then.
qsizetype ACFBinaryFile::WriteDigitHead(TCardFileBuffer &buffer, const DigitalsInfo &digits)
{
    buffer.PutByte(digits.DigitWidth);
    buffer.PutByte(digits.DigitHeight);
    buffer.PutByte(digits.DigitWidth2);
    buffer.PutByte(digits.DigitHeight2);
    buffer.PutUInt16(static_cast<std::uint16_t>(digits.OriginX));
    buffer.PutUInt16(static_cast<std::uint16_t>(digits.OriginY));
    return ReserveOffset(buffer);
}

void ACFBinaryFile::WriteDigitWords(TCardFileBuffer &buffer, const DigitalsInfo &digits) const
{
    // A result without a digit set adds no words here.
    if (!digits.Digits)
        return;
    for (int i = 0; i < digits.Digits->Count(); ++i)
        WriteWordList(buffer, *(*digits.Digits)[i]);
}

void ACFBinaryFile::WriteDigitBlocks(TCardFileBuffer &buffer, const TDigitBlocks &at,
                                     const TWordList &image, const TWordList &unit,
                                     const DigitalsInfo &digits) const
{
    // Each slot is patched immediately before its block. DigitBlocksSize counts the same four
    // blocks (image, unit, digits, border), so a block added here must be added there.
    PatchOffset(buffer, at.ImageAt);
    WriteWordList(buffer, image);
    PatchOffset(buffer, at.UnitAt);
    WriteWordList(buffer, unit);
    PatchOffset(buffer, at.DigitsAt);
    WriteDigitWords(buffer, digits);
    WriteBorder(buffer, at.BorderAt);
}

std::int64_t ACFBinaryFile::DigitBlocksSize(const TWordList &image, const TWordList &unit,
                                            const DigitalsInfo &digits, const TWordLists &border)
{
    return GetWordListSize(image) + GetWordListSize(unit) + GetWordListsSize(digits) + GetWordListsSize(border);
}

TeleTextACFBinaryFile::TeleTextACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info), m_pages(RequireMatrixInfo<HyperTextMatrixInfo>(info, CardFileTexts::NoTeleTextModel))
{
}

std::int64_t TeleTextACFBinaryFile::BodySizeOf(const HyperTextMatrixInfo &info)
{
    // Fixed parts take 34 bytes and each page 20 more besides its words: three pages need 34 + 60
    // = 94 bytes, plus the page words and the border words.
    return 34 + 20 * static_cast<std::int64_t>(info.PageWords.size()) + GetWordListsSize(info.PageWords)
           + GetWordListsSize(info.BorderWords);
}

void TeleTextACFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    const std::size_t pages = m_pages.PageWords.size();
    // The three lists describe the same pages by index. Comparing them first means a mismatch
    // throws before any of the body is written.
    if (m_pages.ShowRecords.size() != pages || m_pages.ShowExRecords.size() != pages)
        throw ECardFileError(CardFileTexts::PageRecords.Text({m_info.Name}));
    WriteStart(buffer, 1);
    const qsizetype firstPage = ReserveOffset(buffer);
    const qsizetype border = W::WriteBorderHead(buffer, m_info.BorderRecord);
    // The page count has a 16-bit field, so a region with more than 65535 pages stops here with an
    // error naming it.
    buffer.PutUInt16(Field16(static_cast<std::int64_t>(pages), CardFileTexts::Field::PageCount));
    buffer.PutUInt16(0);
    buffer.PutUInt32(0);
    buffer.PutUInt32(0);
    // Must stay directly ahead of the record loop, since this slot refers to the first show
    // record.
    PatchOffset(buffer, firstPage);
    // Each show record yields a slot for its page's words. The slots are kept in page order and
    // filled afterwards, because the words follow only after all the records.
    std::vector<qsizetype> records;
    for (const SHOWPARADCB &show : m_pages.ShowRecords)
        records.push_back(W::WriteShowRecord(buffer, show));
    WriteWordListsWithOffsets(buffer, records, &m_pages.ShowExRecords, m_pages.PageWords);
    WriteBorder(buffer, border);
}

DynamicTextACFBinaryFile::DynamicTextACFBinaryFile(const DynamicBinaryMatrixInfo &info)
    : ACFBinaryFile(info), m_dynamic(info)
{
}

std::int64_t DynamicTextACFBinaryFile::BodySizeOf(const DynamicBinaryMatrixInfo &info)
{
    // Adds the fixed head, the element and icon sections and the border words, in the order
    // WriteBody puts them out.
    return 34 + info.SectionBytes() + GetWordListsSize(info.BorderWords);
}

void DynamicTextACFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    WriteStart(buffer, 7);
    // Unlike in type 1, the border head follows the rectangle directly and the section offsets
    // close the head.
    const qsizetype border = W::WriteBorderHead(buffer, m_info.BorderRecord);
    buffer.PutUInt16(Field16(m_dynamic.FrameCount, CardFileTexts::Field::FrameCount));
    buffer.PutUInt16(Field16(static_cast<std::int64_t>(m_dynamic.Elements.size()), CardFileTexts::Field::ElementCount));
    buffer.PutUInt16(Field16(static_cast<std::int64_t>(m_dynamic.Icons.size()), CardFileTexts::Field::ImageCount));
    buffer.PutByte(Field8(m_dynamic.Speed, CardFileTexts::Field::Speed));
    buffer.PutByte(CheckedStayFifths(m_dynamic.Delay, m_info.Name));
    // Both slots are reserved before either section is written, as they belong to the fixed head;
    // WriteDynamicSections receives them along with the data.
    const qsizetype elements = ReserveOffset(buffer);
    const qsizetype icons = ReserveOffset(buffer);
    WriteDynamicSections(buffer, m_dynamic, elements, icons);
    WriteBorder(buffer, border);
}
