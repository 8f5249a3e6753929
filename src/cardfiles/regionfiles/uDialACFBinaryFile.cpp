/*
 * Lays out a dial region: head, one record per hand picture, the face, the pictures of the hands,
 * then the border. Hand records come before the pictures, so their offsets are reserved first and
 * filled in later.
 */
#include "regionfiles/uDialACFBinaryFile.h"

#include "regionfiles/uACFRequire.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

using W = DataStructBinaryWriter;

DialACFBinaryFile::DialACFBinaryFile(const BinaryMatrixInfo &info)
    : ACFBinaryFile(info), m_dial(RequireMatrixInfo<DialBinaryMatrixInfo>(info, CardFileTexts::NoDialModel))
{
}

std::int64_t DialACFBinaryFile::BodySizeOf(const DialBinaryMatrixInfo &info)
{
    const auto hands = static_cast<std::int64_t>(info.HourHands.size() + info.MinuteHands.size()
                                                 + info.SecondHands.size());
    // A hand record, rectangle plus offset, takes 12 bytes: 60 pictures for each of three hands
    // give 180 x 12 = 2160, and 2192 with the 32 fixed bytes.
    return 32 + 12 * hands + GetWordListSize(info.FaceWords) + GetWordListsSize(info.HourHandWords)
           + GetWordListsSize(info.MinuteHandWords) + GetWordListsSize(info.SecondHandWords)
           + GetWordListsSize(info.BorderWords);
}

void DialACFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    const std::pair<const std::vector<RECTANGULARPARADCB> *, const TWordLists *> hands[] = {
        {&m_dial.HourHands, &m_dial.HourHandWords},
        {&m_dial.MinuteHands, &m_dial.MinuteHandWords},
        {&m_dial.SecondHands, &m_dial.SecondHandWords},
    };
    // Checked before the first byte is written, because each rectangle's offset is later paired
    // with the word list of the same index.
    for (const auto &[rects, words] : hands)
        if (rects->size() != words->size())
            throw ECardFileError(CardFileTexts::HandRecords.Text({m_info.Name}));

    WriteStart(buffer, 3);
    const qsizetype face = ReserveOffset(buffer);
    const qsizetype border = W::WriteBorderHead(buffer, m_info.BorderRecord);
    const qsizetype firstHand = ReserveOffset(buffer);
    for (const std::uint8_t b : m_dial.TimeOffset)
        buffer.PutByte(b);
    PatchOffset(buffer, firstHand);
    // Placeholders are kept per hand, in rectangle order, for the last loop to match with the word
    // lists.
    std::vector<qsizetype> records[3];
    for (int h = 0; h < 3; ++h)
        for (const RECTANGULARPARADCB &rect : *hands[h].first) {
            W::WriteRegionRect(buffer, rect);
            records[h].push_back(ReserveOffset(buffer));
        }
    buffer.PutUInt16(0);
    PatchOffset(buffer, face);
    WriteWordList(buffer, m_dial.FaceWords);
    for (int h = 0; h < 3; ++h)
        WriteWordListsWithOffsets(buffer, records[h], nullptr, *hands[h].second);
    WriteBorder(buffer, border);
}
