#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// All characters beat together: normal, then half size for one frame.
class HeartBeatEffect : public DynamicTextEffectBase
{
public:
    HeartBeatEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("HeartBeatEffect"); }

    static TLedBitmap HalfSize(const QImage &charImage);

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
