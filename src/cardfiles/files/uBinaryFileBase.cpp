/*
 * Frames the build and the reading of a card file, while derived classes supply the body. A build
 * checks the announced length, allocates header and body at once, lets the derived class write,
 * and then compares what was written with what was announced. Offsets to later data are written as
 * placeholders and patched when that data is reached, so sections can be written strictly front to
 * back. The body length has to be set before ToBuffer is called, since both the allocation and the
 * header use it.
 */
#include "files/uBinaryFileBase.h"

#include "uCardFileError.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

// Copies exactly three characters, so the magic must have at least that many; a shorter one would
// also break the fixed header size.
BinaryFileBase::BinaryFileBase(const char *magic, std::int64_t bodyLength)
    : m_magic(magic, 3), m_bodyLength(bodyLength)
{
}

TCardFileBuffer BinaryFileBase::ToBuffer(const TCardFileOptions &options)
{
    // Both checks come before the allocation. The limit includes the header, so the longest body
    // accepted is 51199990 bytes.
    const std::int64_t total = m_bodyLength + HeaderSize;
    if (total > MaxFileSize)
        throw ECardFileError(CardFileTexts::BufferTooLarge.Text({qint64(total), qint64(MaxFileSize)}));
    if (m_bodyLength < 0)
        throw ECardFileError(CardFileTexts::BadFileLength.Text({QString::fromLatin1(m_magic), qint64(m_bodyLength)}));
    // Stored before WriteBody runs, because the word-list writers take the byte order from this
    // member and not from a parameter.
    m_swapPixelWords = options.SwapPixelWords;
    TCardFileBuffer buffer(static_cast<qsizetype>(total));
    WriteHeader(buffer);
    WriteBody(buffer);
    // The position counts as well as the size: a body that moves back to fill something in must
    // return to the end before it finishes.
    if (buffer.Position() != total || buffer.Size() != total)
        throw ECardFileError(CardFileTexts::WrittenLength.Text(
            {QString::fromLatin1(m_magic), qint64(buffer.Size()), qint64(total)}));
    return buffer;
}

QByteArray BinaryFileBase::ToBytes(const TCardFileOptions &options)
{
    return ToBuffer(options).Bytes();
}

void BinaryFileBase::LoadFromBuffer(TCardFileBuffer &buffer)
{
    SkipHeader(buffer);
    ReadBody(buffer);
}

void BinaryFileBase::LoadFromBytes(const QByteArray &bytes)
{
    TCardFileBuffer buffer = TCardFileBuffer::FromBytes(bytes);
    LoadFromBuffer(buffer);
}

// The fields add up to HeaderSize: 3 + 1 + 4 + 2 = 10. The length written includes the header
// itself.
void BinaryFileBase::WriteHeader(TCardFileBuffer &buffer) const
{
    buffer.PutBytes(m_magic);
    buffer.PutByte(1);
    buffer.PutUInt32(static_cast<std::uint32_t>(m_bodyLength + HeaderSize));
    buffer.PutUInt16(0);
}

void BinaryFileBase::PatchOffset(TCardFileBuffer &buffer, qsizetype placeholder)
{
    buffer.PokeUInt32(placeholder, static_cast<std::uint32_t>(buffer.Position()));
}

qsizetype BinaryFileBase::ReserveOffset(TCardFileBuffer &buffer)
{
    const qsizetype at = buffer.Position();
    buffer.PutUInt32(0);
    return at;
}

void BinaryFileBase::WriteWordList(TCardFileBuffer &buffer, const TWordList &words) const
{
    if (words.empty())
        return;
    std::uint8_t *at = buffer.Reserve(static_cast<qsizetype>(words.size()) * 2);
    // The shifts pick which half goes out first. The word 0x1234 is written as 34 12 by default
    // and as 12 34 when swapped.
    const int first = m_swapPixelWords ? 8 : 0;
    const int second = 8 - first;
    for (const std::uint16_t word : words) {
        *at++ = static_cast<std::uint8_t>(word >> first);
        *at++ = static_cast<std::uint8_t>(word >> second);
    }
}

void BinaryFileBase::WriteWordLists(TCardFileBuffer &buffer, const TWordLists &lists) const
{
    for (const TWordList &list : lists)
        WriteWordList(buffer, list);
}

void BinaryFileBase::WriteWordListsWithOffsets(TCardFileBuffer &buffer,
                                               const std::vector<qsizetype> &placeholders,
                                               const std::vector<SHOWPARAEXDCB> *extensions,
                                               const TWordLists &lists) const
{
    // Checked before anything is written. Surplus placeholders are accepted and stay unpatched.
    if (placeholders.size() < lists.size()
        || (extensions && extensions->size() < lists.size()))
        throw ECardFileError(CardFileTexts::FileRecords.Text({QString::fromLatin1(m_magic)}));
    for (std::size_t i = 0; i < lists.size(); ++i) {
        PatchOffset(buffer, placeholders[i]);
        WriteWordList(buffer, lists[i]);
        if (extensions)
            DataStructBinaryWriter::WriteShowExRecord(buffer, (*extensions)[i]);
    }
}

void BinaryFileBase::ThrowNotImplemented(const char *text)
{
    throw ECardFileError(QString::fromLatin1(text));
}

void BinaryFileBase::WriteDynamicSections(TCardFileBuffer &buffer,
                                          const DynamicBinaryMatrixInfo &info,
                                          qsizetype elementsPlaceholder,
                                          qsizetype iconsPlaceholder) const
{
    using W = DataStructBinaryWriter;
    // The loops below use the index of a locus list to find its element, and that of a word list
    // to find its icon, so the counts must match.
    if (info.Loci.size() != info.Elements.size() || info.ElementWords.size() != info.Icons.size())
        throw ECardFileError(CardFileTexts::DynamicRecords.Text({info.Name}));
    PatchOffset(buffer, elementsPlaceholder);
    // Each record writer returns the place of an offset that is still open; these are kept until
    // the data they point at is written.
    std::vector<qsizetype> elements;
    for (const ELEMENTPARADCB &element : info.Elements)
        elements.push_back(W::WriteElementRecord(buffer, element));
    PatchOffset(buffer, iconsPlaceholder);
    std::vector<qsizetype> icons;
    for (const ICOPARADCB &icon : info.Icons)
        icons.push_back(W::WriteIconRecord(buffer, icon));
    for (std::size_t i = 0; i < info.Loci.size(); ++i) {
        // An element without loci still gets an offset, equal to that of whatever is written next.
        PatchOffset(buffer, elements[i]);
        for (const LOCUSPARADCB &locus : info.Loci[i])
            W::WriteLocusRecord(buffer, locus);
    }
    WriteWordListsWithOffsets(buffer, icons, nullptr, info.ElementWords);
}
