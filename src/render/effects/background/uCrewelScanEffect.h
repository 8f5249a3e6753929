#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

// A double bar (two 4-pixel bars, 4 pixels apart) that sweeps to the right edge and back.
class CrewelScanEffect : public DynamicBackgroundEffectBase
{
public:
    CrewelScanEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("CrewelScanEffect"); }

protected:
    void BuildElementPaths() override;
};
