/*
 * Rocks characters by swapping in rotated images, for the preview in TransformChar and for the
 * element records in PrepareChar. Both take their angles from PhaseAngle, so the two have to
 * number the phases alike.
 */
#include "effects/text/uDominoEffect.h"

#include "effects/uDynamicImageMaker.h"

DominoEffect::DominoEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, 2);
}

bool DominoEffect::PhaseAngle(int p, float &angle)
{
    // Phases 2 to 4 give 15 to 45, 5 and 6 give 30 and 15, 8 to 10 give -15 to -45, 11 and 12 give
    // -30 and -15. Phases 0, 1 and 7 are upright.
    constexpr int half = Cycle / 2;
    if (p >= 2 && p <= 4)
        angle = static_cast<float>(p - 1) * StepAngle;
    else if ((p >= 5 && p <= 6) || (p >= 8 && p <= 10))
        angle = static_cast<float>(half - p + 1) * StepAngle;
    else if (p >= 11 && p <= 12)
        angle = static_cast<float>(p - Cycle) * StepAngle;
    else
        return false;
    return true;
}

void DominoEffect::TransformChar(int f, TLedBitmap &charImage, int &, int &)
{
    const int c = CharIndex();
    if ((FrameCount() - Cycle) / 2 > 0 && f >= 2 * c + Cycle)
        return; // the character has finished
    float angle = 0;
    // Before the character's start the remainder is zero or negative, which PhaseAngle treats as
    // upright.
    if (PhaseAngle((f - 2 * (c - 1)) % Cycle, angle))
        charImage = DynamicImageMaker::Rotate(charImage, angle);
}

void DominoEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    const int c = CharIndex();
    const int first = (c - 1) * Cycle;
    const int start = 2 * (c - 1);
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= Cycle; ++i) {
        float angle = 0;
        const bool turned = PhaseAngle(i % Cycle, angle);
        // Path record k leads into frame k + 2, and step i is shown in frame start + i, hence the
        // index.
        if (c > 1 || i > 1)
            path[static_cast<std::size_t>(start + i - 2)] = ShowStep(first + i - 1);
        AddElementImage(turned ? DynamicImageMaker::Rotate(charImage, angle) : charImage);
    }
    // Before its start a character keeps its upright first image, which the element
    // shows from frame 1 (this also drops the show step of its step 1).
    for (int k = 0; k < start; ++k)
        path[static_cast<std::size_t>(k)] = KeepRecord();
    AddCharElement(x, y, first, std::move(path));
}
