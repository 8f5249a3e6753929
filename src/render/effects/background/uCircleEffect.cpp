/*
 * Step is the diameter: in a tile of 16, step 4 starts at 6.
 */
#include "effects/background/uCircleEffect.h"

#include <QPolygonF>

QPainterPath CircleEffect::GetTilePath(int step) const
{
    QPainterPath path;
    path.addEllipse(QRectF((TileSize() - step) / 2.0, (TileSize() - step) / 2.0, step, step));
    return path;
}
