#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

// Two combs of 3-pixel bars, 8 pixels apart, one starting half a width left of the area and
// one at its right edge, that pass through each other.
class FaceToFaceSlipLineEffect : public DynamicBackgroundEffectBase
{
public:
    static constexpr int Pitch = 8;

    FaceToFaceSlipLineEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("FaceToFaceSlipLineEffect"); }

protected:
    void BuildElementPaths() override;
};
