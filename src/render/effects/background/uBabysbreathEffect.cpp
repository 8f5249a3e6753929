/*
 * Simulates g bursts of g flakes frame by frame; the flakes of a burst start at one point and then
 * wander on their own. StartBurst resets a burst's slice of the per-spark vectors and counts its
 * spawns, while BuildElementPaths moves, shrinks and records the sparks until the spawn budget is
 * used up. The counts in m_burstDone tie the two together: a burst whose sparks are all done is
 * started anew at the top of the next frame.
 */
#include "effects/background/uBabysbreathEffect.h"

#include "effects/background/uBackgroundFigures.h"

#include <QTransform>

#include <algorithm>

// m_flakePoints is taken from m_flakePath, so the path must stay declared before it in the class:
// members are initialised in declaration order.
BabysbreathEffect::BabysbreathEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area), m_flakePath(BackgroundFigures::FlakePath()),
      m_flakePoints(PathPoints(m_flakePath))
{
    const int g = ElementCount();
    SetMultiplier(g);
    // Areas too large for the card's element count stop in MakeBinary; the budget only
    // has to stay a sound number until then.
    const qint64 budget = 4 * static_cast<qint64>(g) + static_cast<qint64>(g) * g;
    SetSpawnBudget(static_cast<int>(std::min<qint64>(budget, 0x7FFFFFFF)));
    SetOwnIconIndex(true);
}

void BabysbreathEffect::StartBurst(int burst)
{
    const int g = ElementCount();
    m_burstSpeed[static_cast<std::size_t>(burst)] = RandomValue(5) + 1;
    const int cx = RandomValue(static_cast<int>(0.6 * W())) + static_cast<int>(0.2 * W());
    const int cy = RandomValue(static_cast<int>(0.6 * H())) + static_cast<int>(0.2 * H());
    for (int k = 0; k < g; ++k) {
        const int spark = burst * g + k;
        const auto s = static_cast<std::size_t>(spark);
        CountSpawn();
        m_sparkSizes[s] = RandomValue(20);
        m_sparkAngles[s] = RandomValue(360);
        m_positions[s] = QPoint(cx, cy);
        m_sparkDone[s] = false;
        m_moves[s] = {};
    }
    m_burstDone[static_cast<std::size_t>(burst)] = 0;
}

void BabysbreathEffect::BuildElementPaths()
{
    const int g = ElementCount();
    const auto sparks = static_cast<std::size_t>(g) * static_cast<std::size_t>(g);
    m_sparkSizes.assign(sparks, 0.0);
    m_sparkAngles.assign(sparks, 0.0);
    m_positions.assign(sparks, QPoint());
    m_moves.assign(sparks, {});
    m_sparkDone.assign(sparks, false);
    // Counted as finished from the outset, so that frame 0 starts every burst.
    m_burstDone.assign(static_cast<std::size_t>(g), g);
    m_burstSpeed.assign(static_cast<std::size_t>(g), 1);
    const int runLength = std::max(W(), H());
    // Frame 0 spends g * g spawns, which leaves 4 * g for four restarts: with g = 10 the frame
    // that brings the count to 140 is still completed, then the loop ends.
    for (int frame = 0; SpawnCount() < SpawnBudget(); ++frame) {
        for (int b = 0; b < g; ++b)
            if (m_burstDone[static_cast<std::size_t>(b)] >= g)
                StartBurst(b);
        for (std::size_t s = 0; s < sparks; ++s) {
            if (m_sparkDone[s]) {
                if (frame > 0)
                    Info(static_cast<int>(s))->Loci.push_back(HiddenRecord());
                continue;
            }
            const std::size_t burst = s / static_cast<std::size_t>(g);
            const int d = TakeDirection(m_moves[s], runLength);
            const int dx = RandomValue(3) * CompassStepX[d];
            const int dy = RandomValue(3) * CompassStepY[d];
            m_positions[s] += QPoint(dx, dy);
            // A higher speed value fades more slowly: at 1 a spark loses 2 a frame, at 5 only 0.4.
            m_sparkSizes[s] -= 2.0 / m_burstSpeed[burst];
            if (!(m_sparkSizes[s] > 0)) {
                ++m_burstDone[burst];
                m_sparkDone[s] = true;
            }
            QTransform transform;
            transform.scale(m_sparkSizes[s] / 10, m_sparkSizes[s] / 10);
            transform.rotate(m_sparkAngles[s]);
            const int key = MappedBoundsKey(m_flakePoints, transform);
            const int icon = IconForKey(key, [&](int k) { return FilledFigure(transform.map(m_flakePath), k); });
            ParticleStep(frame, static_cast<int>(s), key, icon, m_positions[s].x(), m_positions[s].y());
        }
    }
}
