#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// One character after another passes through a dot, an upright ellipse and a line before
// it lights.
class RadioWaveEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Cycle = 4;

    RadioWaveEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("RadioWaveEffect"); }

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
