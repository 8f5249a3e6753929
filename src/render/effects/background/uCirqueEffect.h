#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

#include <QPoint>

// Rings that wander in runs of one compass direction, shrink by one or two pixels a frame
// and are born again elsewhere when they have closed.
class CirqueEffect : public DynamicBackgroundEffectBase
{
public:
    CirqueEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("CirqueEffect"); }

protected:
    void BuildElementPaths() override;

private:
    std::vector<int> m_radii;
    std::vector<QPoint> m_centres;
    std::vector<TDirectionRun> m_moves;
};
