/*
 * Supplies a rhombus 2 * step pixels wide, so a 32-pixel tile stops growing at step 12, width 24.
 */
#include "effects/background/uDiamondEffect.h"

#include <QPolygonF>

QPainterPath DiamondEffect::GetTilePath(int step) const
{
    const double c = TileSize() / 2.0, i = step;
    QPainterPath path;
    path.addPolygon(QPolygonF({{c - i, c}, {c, c - i}, {c + i, c}, {c, c + i}}));
    path.closeSubpath();
    return path;
}
