/*
 * Simulates the stars frame by frame and records each position through ParticleStep. A frame first
 * replaces stars that are unborn or gone, then moves, grows and sizes them all; images are shared
 * by width.
 */
#include "effects/background/uFivePointedStarEffect.h"

#include "effects/background/uBackgroundFigures.h"

#include <QTransform>

FivePointedStarEffect::FivePointedStarEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area), m_starPath(BackgroundFigures::StarPath()),
      m_starPoints(PathPoints(m_starPath))
{
    SetOwnIconIndex(true);
}

void FivePointedStarEffect::BuildElementPaths()
{
    const int n = ElementCount();
    m_starSizes.assign(static_cast<std::size_t>(n), 0.0);
    m_positions.assign(static_cast<std::size_t>(n), QPoint());
    // Frame 0 gives birth to every star, using n of the budget; the frame in which the budget runs
    // out is still completed.
    for (int frame = 0; SpawnCount() < SpawnBudget(); ++frame) {
        for (int i = 0; i < n; ++i) {
            QPoint &pos = m_positions[static_cast<std::size_t>(i)];
            // Height 0 marks an unborn star. A star born at 0 moves to 3 within the same frame, so
            // it is not mistaken for one.
            if (pos.y() <= H() && pos.y() != 0)
                continue;
            CountSpawn();
            const int x = RandomValue(W());
            pos = QPoint(x, RandomValue(H()));
            m_starSizes[static_cast<std::size_t>(i)] = RandomValue(5) + 5;
        }
        for (int i = 0; i < n; ++i) {
            QPoint &pos = m_positions[static_cast<std::size_t>(i)];
            pos.ry() += 3;
            double &size = m_starSizes[static_cast<std::size_t>(i)];
            size += 0.3;
            const QTransform scale = QTransform::fromScale(size / 10, size / 10);
            const int key = MappedBoundsKey(m_starPoints, scale);
            const int icon = IconForKey(key, [&](int k) { return FilledFigure(scale.map(m_starPath), k); });
            ParticleStep(frame, i, key, icon, pos.x(), pos.y());
        }
    }
}
