/*
 * Simulates the flakes frame by frame until the spawn budget is used up, recording them through
 * ParticleStep. Melted flakes are replaced before the movement pass, so a new flake moves and
 * shrinks in its birth frame.
 */
#include "effects/background/uSnowEffect.h"

#include "effects/background/uBackgroundFigures.h"

#include <QTransform>

#include <cmath>

namespace {

// Every flake drifts left; the digit decides whether it also rises or sinks.
constexpr int SnowStepX[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

} // namespace

SnowEffect::SnowEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area), m_flakePath(BackgroundFigures::FlakePath()),
      m_flakePoints(PathPoints(m_flakePath))
{
    SetOwnIconIndex(true);
}

void SnowEffect::BuildElementPaths()
{
    const int n = ElementCount();
    m_flakeSizes.assign(static_cast<std::size_t>(n), 0.0);
    m_positions.assign(static_cast<std::size_t>(n), QPoint());
    m_moves.assign(static_cast<std::size_t>(n), {});
    m_angle = 0;
    for (int frame = 0; SpawnCount() < SpawnBudget(); ++frame) {
        for (int i = 0; i < n; ++i) {
            if (m_flakeSizes[static_cast<std::size_t>(i)] > 0)
                continue;
            CountSpawn();
            m_flakeSizes[static_cast<std::size_t>(i)] = RandomValue(15);
            // For a width of 100 this gives 20 to 99.
            const int x = static_cast<int>(std::trunc(RandomValue(static_cast<int>(std::trunc(W() * 0.8)))
                                                      + W() * 0.2));
            m_positions[static_cast<std::size_t>(i)] = QPoint(x, RandomValue(H()));
        }
        for (int i = 0; i < n; ++i) {
            const int d = TakeDirection(m_moves[static_cast<std::size_t>(i)]);
            QPoint &pos = m_positions[static_cast<std::size_t>(i)];
            // The digit changes only the height, by -4, 0 or 4 pixels; x falls by 4 in any case.
            pos += QPoint(4 * SnowStepX[d], 4 * CompassStepY[d]);
            double &size = m_flakeSizes[static_cast<std::size_t>(i)];
            // A flake born at size 3 reaches 0 in its sixth frame. Its width is then 0, so a
            // hidden step is stored, and the next frame replaces it.
            size -= 0.5;
            if (m_angle >= 360)
                m_angle = 0;
            QTransform transform;
            transform.scale(size / 10, size / 10);
            transform.rotate(m_angle);
            // The angle is shared and advances per flake, not per frame: with 4 flakes, each turns
            // 4 degrees a frame.
            ++m_angle;
            const int key = MappedBoundsKey(m_flakePoints, transform);
            const int icon = IconForKey(key, [&](int k) { return FilledFigure(transform.map(m_flakePath), k); });
            ParticleStep(frame, i, key, icon, pos.x(), pos.y());
        }
    }
}
