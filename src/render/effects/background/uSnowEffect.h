#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

#include <QPoint>

// Snow blown to the left: flakes are born in the right four fifths of the area, drift left
// (rising, keeping their height or sinking by their direction digit), shrink by half a
// pixel a frame while all turn together, and are born again when they have melted.
class SnowEffect : public DynamicBackgroundEffectBase
{
public:
    SnowEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("SnowEffect"); }

protected:
    void BuildElementPaths() override;

private:
    std::vector<double> m_flakeSizes;
    std::vector<QPoint> m_positions;
    std::vector<TDirectionRun> m_moves;
    QPainterPath m_flakePath;
    std::vector<QPointF> m_flakePoints;
    int m_angle = 0;
};
