#include "effects/text/uRollOverEffect.h"

#include "effects/uDynamicImageMaker.h"

namespace {

constexpr int Quarter = RollOverEffect::Cycle / 4;
constexpr int Half = RollOverEffect::Cycle / 2;

} // namespace

RollOverEffect::RollOverEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, 1);
}

int RollOverEffect::HeightChange(int p, int h)
{
    // Trunc(h x p / q - 2) is (h p - 2 q) / q with truncating division.
    if (p >= 2 && p <= Quarter)
        return -((h * p - 2 * Quarter) / Quarter);
    if (p > Quarter && p <= Half)
        return -((h * (Half - p)) / Quarter);
    if (p > Half && p <= Half + Quarter)
        return -((h * (p - Half) - 2 * Quarter) / Quarter);
    if (p > Half + Quarter && p < Cycle)
        return -((h * (Cycle - p)) / Quarter);
    return 0;
}

TLedBitmap RollOverEffect::PhaseImage(const QImage &charImage, int p)
{
    const QImage turned = Mirrored(p) ? DynamicImageMaker::MirrorTopBottom(charImage) : charImage;
    return DynamicImageMaker::Enlarge(turned, 0, HeightChange(p, charImage.height()));
}

void RollOverEffect::TransformChar(int f, TLedBitmap &charImage, int &x, int &y)
{
    const int c = CharIndex();
    if (f < c) {
        HideInPreview(charImage);
        return;
    }
    if (FrameCount() > Cycle && f >= c + Cycle)
        return;
    const TLedBitmap image = PhaseImage(charImage, (f - (c - 1)) % Cycle);
    const QPoint offset = CellOffset(charImage.size(), image.size());
    x += offset.x();
    y += offset.y();
    charImage = image;
}

void RollOverEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    const int c = CharIndex();
    const int first = (c - 1) * Cycle;
    const QSize cell = charImage.size();
    QSize previous = cell;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= Cycle; ++i) {
        const int p = i % Cycle;
        const TLedBitmap image = p <= 1 ? charImage : PhaseImage(charImage, p);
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
