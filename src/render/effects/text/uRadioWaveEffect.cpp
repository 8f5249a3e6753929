/*
 * Runs a four-frame cycle for one character after another, three shapes and then the character
 * itself, with later characters hidden until their turn and earlier ones left lit.
 */
#include "effects/text/uRadioWaveEffect.h"

#include <cmath>

RadioWaveEffect::RadioWaveEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, Cycle);
}

void RadioWaveEffect::TransformChar(int f, TLedBitmap &charImage, int &, int &)
{
    const int c = CharIndex();
    const int turn = static_cast<int>(std::ceil(f / static_cast<double>(Cycle)));
    if (turn < c)
        HideInPreview(charImage);
    else if (turn == c && f % Cycle != 0)
        charImage = Shape(f % Cycle, charImage.size(), false);
}

void RadioWaveEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    const int c = CharIndex();
    const int first = (c - 1) * Cycle;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= Cycle; ++i) {
        const int p = i % Cycle;
        // The first image of character 1 has no step, as its index would be -1; the start record
        // shows it.
        if (c > 1 || i > 1)
            path[static_cast<std::size_t>(first + i - 2)] = ShowStep(first + i - 1);
        AddElementImage(p == 0 ? charImage : Shape(p, charImage.size(), true));
    }
    // For c = 2 this hides steps 0 to 2, and the dot appears at step 3, frame 5.
    for (int k = 0; k < first - 1; ++k)
        path[static_cast<std::size_t>(k)] = HiddenRecord();
    AddCharElement(x, y, c == 1 ? 0 : LOCUSPARADCB::HiddenValue, std::move(path));
}
