#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// All characters grow out of the left edge of their cells: the right-hand part of each is
// shown squeezed at the left and widens until frame 10 shows it whole.
class ExcursionEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Cycle = 10;

    ExcursionEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("ExcursionEffect"); }

    // The picture of frame K: the source from W - Cut on (W wide, so reaching past the
    // image) drawn into the left Cut pixels, Cut = K x W / 10; transparent or cleared.
    static TLedBitmap CutImage(const QImage &charImage, int k, bool cleared);

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
