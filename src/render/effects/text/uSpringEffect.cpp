/*
 * Stretches a character's height in three phases and shows it plain in the others, with PhaseImage
 * serving both the preview and the card data.
 */
#include "effects/text/uSpringEffect.h"

#include "effects/uDynamicImageMaker.h"

SpringEffect::SpringEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, 1);
}

TLedBitmap SpringEffect::PhaseImage(const QImage &charImage, int phase)
{
    const int h = charImage.height();
    switch (phase) {
    case 2:
        // The argument is the height added, not the final height: for h = 16, phases 2, 3 and 4
        // give 48, 32 and 24 pixels.
        return DynamicImageMaker::Enlarge(charImage, 0, 2 * h);
    case 3:
        return DynamicImageMaker::Enlarge(charImage, 0, h);
    case 4:
        return DynamicImageMaker::Enlarge(charImage, 0, h / 2);
    default:
        return {};
    }
}

void SpringEffect::TransformChar(int f, TLedBitmap &charImage, int &, int &y)
{
    const int phase = StaggeredPhase(f, charImage, Cycle);
    if (phase < 0)
        return;
    const TLedBitmap image = PhaseImage(charImage, phase);
    if (image.isNull())
        return;
    // Only the height changes, so x stays; growing from 16 to 48 moves y by -16.
    y += CellOffset(charImage.size(), image.size()).y();
    charImage = image;
}

void SpringEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    PrepareStaggeredSteps(charImage, x, y, Cycle, [&](int i) {
        const TLedBitmap stretched = PhaseImage(charImage, i % Cycle);
        // Steps 1 and 5 give phases 1 and 0, whose null picture stands for the plain character.
        return stretched.isNull() ? charImage : stretched;
    });
}
