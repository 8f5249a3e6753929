/*
 * Holds the parts a dynamic effect is built from and makes the step records its elements follow.
 * Images and their icon records grow together, as do elements and their paths, so one index serves
 * both lists of a pair. A rebuild empties the lists through ClearLists, which leaves the frame
 * count as it was.
 */
#include "uDynamicEffect.h"

#include "uEffectError.h"
#include "effects/uEffectTexts.h"

TLedBitmap DynamicEffect::GetFrameBitmap(int, int &frameCount)
{
    frameCount = m_frameCount;
    return {};
}

LOCUSPARADCB DynamicEffect::HiddenRecord()
{
    LOCUSPARADCB record;
    record.Value = LOCUSPARADCB::HiddenValue;
    return record;
}

LOCUSPARADCB DynamicEffect::ShowRecord(int icon, std::uint8_t dx, std::uint8_t dy)
{
    LOCUSPARADCB record;
    record.Value = RecordWord(icon, "IconIndex");
    record.Bytes = {dx, dy, 1, 0};
    return record;
}

// A hidden step must also have zero moves and a zero Tail; with anything else set, the same Value
// is not taken as hidden.
bool DynamicEffect::IsHidden(const LOCUSPARADCB &record)
{
    return record.Value == LOCUSPARADCB::HiddenValue && record.Bytes[0] == 0 && record.Bytes[1] == 0
           && record.Tail == 0;
}

int DynamicEffect::AddElementImage(const TLedBitmap &image)
{
    ICOPARADCB icon;
    InitIconRecord(icon, image.width(), image.height());
    m_elementImages.push_back(image);
    m_icons.push_back(icon);
    return static_cast<int>(m_elementImages.size()) - 1;
}

void DynamicEffect::AddElement(const ELEMENTPARADCB &element, std::vector<LOCUSPARADCB> path)
{
    m_elements.push_back(element);
    m_loci.push_back(std::move(path));
}

void DynamicEffect::ClearLists()
{
    m_elementImages.clear();
    m_elementRects.clear();
    m_elements.clear();
    m_icons.clear();
    m_loci.clear();
}

// Negative moves become two's complement: -3 is returned as 253, which reads as -3 again when
// taken as signed.
std::uint8_t DynamicEffect::ShiftByte(int value, const TMessageText &what) const
{
    if (value < -128 || value > 127)
        throw EEffectError(EffectTexts::StepTooLong.Text({ClassName(), what.Text(), value}));
    return static_cast<std::uint8_t>(value);
}
