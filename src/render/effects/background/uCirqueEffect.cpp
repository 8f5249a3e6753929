/*
 * Simulates n rings frame by frame until the spawn budget is used up. Each frame first replaces
 * the rings whose radius is no longer above 0, which in frame 0 is all of them, then moves,
 * shrinks and records every ring.
 */
#include "effects/background/uCirqueEffect.h"

#include <QPainter>

namespace {

TLedBitmap Ring(int key)
{
    TLedBitmap image = DynamicBackgroundEffectBase::BackgroundImage(key, key);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(DynamicBackgroundEffectBase::FigureColor(), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The one-pixel outline lights one column and row more than the rectangle's size, so key - 1
    // fills the picture exactly.
    painter.drawEllipse(QRect(0, 0, key - 1, key - 1));
    return image;
}

} // namespace

CirqueEffect::CirqueEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area)
{
    SetOwnIconIndex(true);
}

void CirqueEffect::BuildElementPaths()
{
    const int n = ElementCount();
    m_radii.assign(static_cast<std::size_t>(n), 0);
    m_centres.assign(static_cast<std::size_t>(n), QPoint());
    m_moves.assign(static_cast<std::size_t>(n), {});
    for (int frame = 0; SpawnCount() < SpawnBudget(); ++frame) {
        for (int i = 0; i < n; ++i) {
            if (m_radii[static_cast<std::size_t>(i)] > 0)
                continue;
            CountSpawn();
            m_radii[static_cast<std::size_t>(i)] = RandomValue(32);
            // Drawn in its own statement: C++ leaves the order of evaluating two arguments open,
            // which could swap the random values.
            const int x = RandomValue(W());
            m_centres[static_cast<std::size_t>(i)] = QPoint(x, RandomValue(H()));
        }
        for (int i = 0; i < n; ++i) {
            // The direction run is not reset at rebirth, so a new ring carries on its
            // predecessor's.
            const int d = TakeDirection(m_moves[static_cast<std::size_t>(i)]);
            QPoint &centre = m_centres[static_cast<std::size_t>(i)];
            centre += QPoint(3 * CompassStepX[d], 3 * CompassStepY[d]);
            int &radius = m_radii[static_cast<std::size_t>(i)];
            radius -= RandomValue(2) + 1;
            const int key = radius > 0 ? 2 * radius : 0;
            const int icon = IconForKey(key, Ring);
            ParticleStep(frame, i, key, icon, centre.x() - radius, centre.y() - radius);
        }
    }
}
