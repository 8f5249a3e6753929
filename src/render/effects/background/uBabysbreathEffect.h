#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

#include <QPoint>

// Bursts of sparks: each of G bursts throws G sparks from one centre in the eight compass
// directions; the sparks fade at the burst's speed and the burst starts again elsewhere
// when all of them have gone out. G is the element count of the area.
class BabysbreathEffect : public DynamicBackgroundEffectBase
{
public:
    BabysbreathEffect(const TProgramInfo *program, const TLedRect &area);
    QString ClassName() const override { return QStringLiteral("BabysbreathEffect"); }

protected:
    void BuildElementPaths() override;

private:
    void StartBurst(int burst);

    std::vector<double> m_sparkSizes;
    std::vector<double> m_sparkAngles;
    std::vector<QPoint> m_positions;
    std::vector<TDirectionRun> m_moves;
    std::vector<int> m_burstDone;
    std::vector<int> m_burstSpeed;
    std::vector<bool> m_sparkDone;
    QPainterPath m_flakePath;
    std::vector<QPointF> m_flakePoints;
};
