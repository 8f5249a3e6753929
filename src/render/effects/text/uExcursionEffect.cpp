#include "effects/text/uExcursionEffect.h"

#include "uColorFilter.h"

#include <vector>

ExcursionEffect::ExcursionEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, 0);
}

TLedBitmap ExcursionEffect::CutImage(const QImage &charImage, int k, bool cleared)
{
    const int w = charImage.width(), h = charImage.height();
    TLedBitmap image(w, h);
    if (cleared)
        image.fill(TColorFilter::BackgroundColor().GetArgb());
    const float step = static_cast<float>(w) / 10.0f;
    const double cut = k == Cycle ? w : static_cast<double>(static_cast<float>(k) * step);
    if (cut <= 0)
        return image;
    // Each target pixel takes the source pixel under its centre; the source rectangle is w
    // wide from w - cut, so only its first cut pixels lie on the image. The columns are
    // picked once and the rows copied through them: a character is cut ten times a build.
    std::vector<int> columns;
    for (int dx = 0; dx + 0.5 < cut; ++dx) {
        const double sx = (w - cut) + (dx + 0.5) * w / cut;
        if (sx >= w)
            break;
        columns.push_back(static_cast<int>(sx));
    }
    const QImage source = TLedBitmap(charImage);
    const int count = static_cast<int>(columns.size());
    for (int y = 0; y < h; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int dx = 0; dx < count; ++dx)
            out[dx] = in[columns[static_cast<std::size_t>(dx)]];
    }
    return image;
}

void ExcursionEffect::TransformChar(int f, TLedBitmap &charImage, int &, int &)
{
    charImage = CutImage(charImage, f, false);
}

void ExcursionEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    const int first = (CharIndex() - 1) * Cycle;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= Cycle; ++i) {
        if (i > 1)
            path[static_cast<std::size_t>(i - 2)] = ShowStep(first + i - 1);
        AddElementImage(CutImage(charImage, i, true));
    }
    AddCharElement(x, y, first, std::move(path));
}
