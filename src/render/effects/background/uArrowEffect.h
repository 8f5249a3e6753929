#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

// Two chevrons that start back to back at the centre and run apart to the two edges.
class ArrowEffect : public DynamicBackgroundEffectBase
{
public:
    ArrowEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("ArrowEffect"); }

protected:
    void BuildElementPaths() override;
};
