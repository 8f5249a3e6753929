#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

#include <QPoint>

// Stars that fall three pixels a frame, growing as they fall, and are born again when they
// have left through the bottom edge.
class FivePointedStarEffect : public DynamicBackgroundEffectBase
{
public:
    FivePointedStarEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("FivePointedStarEffect"); }

protected:
    void BuildElementPaths() override;

private:
    std::vector<double> m_starSizes;
    std::vector<QPoint> m_positions;
    QPainterPath m_starPath;
    std::vector<QPointF> m_starPoints;
};
