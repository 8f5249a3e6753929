#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

// Two 4-pixel bars that start at the two edges and cross to the opposite edges.
class SingleScanEffect : public DynamicBackgroundEffectBase
{
public:
    SingleScanEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("SingleScanEffect"); }

protected:
    void BuildElementPaths() override;
};
