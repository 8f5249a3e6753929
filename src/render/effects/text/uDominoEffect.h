#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// Each character, two frames after the previous one, rocks to the right and to the left:
// 0, 15, 30, 45, 30, 15, 0, -15, -30, -45, -30, -15, 0 degrees.
class DominoEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Cycle = 13;
    static constexpr float StepAngle = 15.0f;

    DominoEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("DominoEffect"); }

    // The angle of phase P; false for the phases that show the character upright.
    static bool PhaseAngle(int phase, float &angle);

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
