/*
 * Supplies only the outline for a step; construction and the rest of the behaviour come from
 * TileEffectBase.
 */
#pragma once

#include "effects/background/uTileEffectBase.h"

// Squares growing from the tile centre.
class BlockEffect : public TileEffectBase
{
public:
    using TileEffectBase::TileEffectBase;
    QString ClassName() const override { return QStringLiteral("BlockEffect"); }

protected:
    QPainterPath GetTilePath(int step) const override;
};
