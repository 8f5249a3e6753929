/*
 * Lays out a background file from one DynamicBinaryMatrixInfo: counts and speed, two offset
 * placeholders, then the sections those offsets lead to. The record is kept by reference, so it
 * must outlive this object.
 */
#include "regionfiles/uBCFBinaryFile.h"

#include "uCardFieldCheck.h"
#include "uCardFileTexts.h"

BCFBinaryFile::BCFBinaryFile(const DynamicBinaryMatrixInfo &background)
    : BinaryFileBase("BCF", background.BodySize), m_background(background)
{
}

std::int64_t BCFBinaryFile::BodySizeOf(const DynamicBinaryMatrixInfo &background)
{
    // The 18 is 10 bytes of counts, speed and zero fields plus 8 for the two offsets; a new head
    // field must be added here too.
    return 18 + background.SectionBytes();
}

void BCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    // Ties each 16-bit check to a message naming the background and the field.
    auto field = [&](std::int64_t value, const TMessageText &what) {
        return CheckedUInt16(value, CardFileTexts::BackgroundField.Text({m_background.Name, what.Text()}));
    };
    buffer.PutUInt16(0);
    buffer.PutUInt16(field(m_background.FrameCount, CardFileTexts::Field::FrameCount));
    buffer.PutUInt16(field(static_cast<std::int64_t>(m_background.Elements.size()), CardFileTexts::Field::ElementCount));
    buffer.PutUInt16(field(static_cast<std::int64_t>(m_background.Icons.size()), CardFileTexts::Field::ImageCount));
    buffer.PutByte(CheckedByte(m_background.Speed,
                               CardFileTexts::BackgroundField.Text({m_background.Name, CardFileTexts::Field::Speed.Text()})));
    buffer.PutByte(0);
    const qsizetype elements = ReserveOffset(buffer);
    const qsizetype icons = ReserveOffset(buffer);
    WriteDynamicSections(buffer, m_background, elements, icons);
}
