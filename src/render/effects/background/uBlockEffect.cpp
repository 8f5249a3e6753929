/*
 * Step is half the side: in a tile of 16, step 3 spans 5 to 11.
 */
#include "effects/background/uBlockEffect.h"

#include <QPolygonF>

QPainterPath BlockEffect::GetTilePath(int step) const
{
    const double c = TileSize() / 2.0, i = step;
    QPainterPath path;
    path.addPolygon(QPolygonF({{c - i, c - i}, {c + i, c - i}, {c + i, c + i}, {c - i, c + i}}));
    path.closeSubpath();
    return path;
}
