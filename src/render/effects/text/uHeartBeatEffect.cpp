/*
 * Shows the characters as drawn in frame 1 and at about half size, centred on their cells, in
 * frame 2, in the preview and on the card.
 */
#include "effects/text/uHeartBeatEffect.h"

#include "effects/uDynamicImageMaker.h"

HeartBeatEffect::HeartBeatEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(2, 0);
}

TLedBitmap HeartBeatEffect::HalfSize(const QImage &charImage)
{
    // The minus applies before the division, which truncates toward zero: a width of 7 changes by
    // -3, leaving 4.
    return DynamicImageMaker::Enlarge(charImage, -charImage.width() / 2, -charImage.height() / 2);
}

void HeartBeatEffect::TransformChar(int f, TLedBitmap &charImage, int &x, int &y)
{
    if (f != 2)
        return;
    const TLedBitmap half = HalfSize(charImage);
    const QPoint offset = CellOffset(charImage.size(), half.size());
    x += offset.x();
    y += offset.y();
    charImage = half;
}

void HeartBeatEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    const int first = 2 * (CharIndex() - 1);
    const TLedBitmap half = HalfSize(charImage);
    AddElementImage(charImage);
    AddElementImage(half);
    std::vector<LOCUSPARADCB> path = KeepRecords();
    // Two frames make a path of one step, which acts at frame 2.
    path[0] = ShowStep(first + 1, CellOffset(charImage.size(), half.size()));
    AddCharElement(x, y, first, std::move(path));
}
