#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// Each character, one frame after the previous one, appears stretched to three, two and
// one and a half times its height about its middle, then settles.
class SpringEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Cycle = 5;

    SpringEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("SpringEffect"); }

    // The stretched picture of phase P (2, 3, 4); null for the phases of the plain one.
    static TLedBitmap PhaseImage(const QImage &charImage, int phase);

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
