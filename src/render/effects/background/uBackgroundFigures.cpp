/*
 * Builds both figures from straight edges that cross, with the winding rule keeping the crossed
 * areas filled.
 */
#include "effects/background/uBackgroundFigures.h"

#include <QPolygonF>

#include <cmath>

namespace BackgroundFigures {

QPainterPath FlakePath()
{
    const double s = std::sin(M_PI / 4);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // All four spokes run the same way round, so their windings add up where they cross; a
    // reversed one would cancel against another and open holes.
    const QPolygonF spokes[] = {
        QPolygonF({{0, 10}, {2, 0}, {0, -10}, {-2, 0}}),
        QPolygonF({{0, 2}, {10, 0}, {0, -2}, {-10, 0}}),
        QPolygonF({{-8 * s, 8 * s}, {2 * s, 2 * s}, {8 * s, -8 * s}, {-2 * s, -2 * s}}),
        QPolygonF({{-2 * s, 2 * s}, {8 * s, 8 * s}, {2 * s, -2 * s}, {-8 * s, -8 * s}}),
    };
    for (const QPolygonF &spoke : spokes) {
        path.addPolygon(spoke);
        path.closeSubpath();
    }
    return path;
}

QPainterPath StarPath()
{
    // The five points (9, -3), (5, 8), (-5, 8), (-9, -3), (0, -10), joined every second one.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(9, -3);
    path.lineTo(-5, 8);
    path.lineTo(0, -10);
    path.lineTo(5, 8);
    path.lineTo(-9, -3);
    // Left open: filling joins the last point to the first, but a stroked outline would lack that
    // edge.
    return path;
}

} // namespace BackgroundFigures
