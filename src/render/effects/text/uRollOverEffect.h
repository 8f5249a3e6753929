#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// Each character, one frame after the previous one, rolls over its horizontal axis:
// narrowing to a line, widening upside down, narrowing again and widening upright.
class RollOverEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Cycle = 20;

    RollOverEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("RollOverEffect"); }

    // The height change of phase P for a character H pixels high, and whether the phase
    // shows it upside down.
    static int HeightChange(int phase, int height) { return TurnChange(phase, height, Cycle); }
    static bool Mirrored(int phase) { return TurnMirrored(phase, Cycle); }
    static TLedBitmap PhaseImage(const QImage &charImage, int phase);

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
