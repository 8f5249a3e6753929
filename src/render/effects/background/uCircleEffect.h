/*
 * Gives TileEffectBase a round outline for each step it asks for and inherits its constructors as
 * they are.
 */
#pragma once

#include "effects/background/uTileEffectBase.h"

// Circles growing from the tile centre.
class CircleEffect : public TileEffectBase
{
public:
    using TileEffectBase::TileEffectBase;
    QString ClassName() const override { return QStringLiteral("CircleEffect"); }

protected:
    QPainterPath GetTilePath(int step) const override;
};
