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
    const int c = CharIndex();
    if (f < c) {
        HideInPreview(charImage);
        return;
    }
    if (FrameCount() > Cycle && f >= c + Cycle)
        return;
    const TLedBitmap image = PhaseImage(charImage, (f - (c - 1)) % Cycle);
    if (image.isNull())
        return;
    y += CellOffset(charImage.size(), image.size()).y();
    charImage = image;
}

void SpringEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    const int c = CharIndex();
    const int first = (c - 1) * Cycle;
    const QSize cell = charImage.size();
    QSize previous = cell;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= Cycle; ++i) {
        const TLedBitmap stretched = PhaseImage(charImage, i % Cycle);
        const TLedBitmap &image = stretched.isNull() ? charImage : stretched;
        if (c > 1 || i > 1)
            path[static_cast<std::size_t>(c - 1 + i - 2)] =
                ShowStep(first + i - 1, CellOffset(cell, image.size()) - CellOffset(cell, previous));
        AddElementImage(image);
        previous = image.size();
    }
    for (int k = 0; k <= c - 3; ++k)
        path[static_cast<std::size_t>(k)] = HiddenRecord();
    AddCharElement(x, y, c == 1 ? 0 : LOCUSPARADCB::HiddenValue, std::move(path));
}
