#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

// A comb of 3-pixel bars, 9 pixels apart, that slides in from the left across the area.
class SideswaySlipLineEffect : public DynamicBackgroundEffectBase
{
public:
    static constexpr int Pitch = 9;

    SideswaySlipLineEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("SideswaySlipLineEffect"); }

protected:
    void BuildElementPaths() override;
};
