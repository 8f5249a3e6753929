/*
 * Builds a roll from mirrored and height-changed copies of the character, with PhaseImage serving
 * both the preview and the card data.
 */
#include "effects/text/uRollOverEffect.h"

#include "effects/uDynamicImageMaker.h"

RollOverEffect::RollOverEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, 1);
}

TLedBitmap RollOverEffect::PhaseImage(const QImage &charImage, int p)
{
    const QImage turned = Mirrored(p) ? DynamicImageMaker::MirrorTopBottom(charImage) : charImage;
    return DynamicImageMaker::Enlarge(turned, 0, HeightChange(p, charImage.height()));
}

void RollOverEffect::TransformChar(int f, TLedBitmap &charImage, int &x, int &y)
{
    const int phase = StaggeredPhase(f, charImage, Cycle);
    // Nothing more to do: the image is either already hidden, before its start, or stays plain
    // after its cycle.
    if (phase < 0)
        return;
    const TLedBitmap image = PhaseImage(charImage, phase);
    const QPoint offset = CellOffset(charImage.size(), image.size());
    x += offset.x();
    y += offset.y();
    charImage = image;
}

void RollOverEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    PrepareStaggeredSteps(charImage, x, y, Cycle, [&](int i) {
        const int p = i % Cycle;
        // Steps 1 and 20 (p = 1 and 0) use the plain character, so the roll starts and ends
        // upright; phases 6 to 15 are mirrored.
        return p <= 1 ? charImage : PhaseImage(charImage, p);
    });
}
