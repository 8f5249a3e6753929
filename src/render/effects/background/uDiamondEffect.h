/*
 * Plugs one shape function into the tile base, which handles the grid, the images and the step
 * records.
 */
#pragma once

#include "effects/background/uTileEffectBase.h"

// Diamonds growing from the tile centre.
class DiamondEffect : public TileEffectBase
{
public:
    using TileEffectBase::TileEffectBase;
    QString ClassName() const override { return QStringLiteral("DiamondEffect"); }

protected:
    QPainterPath GetTilePath(int step) const override;
};
