#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"

// Base of the backgrounds that grow one outline inside every square tile of a grid: step 0
// gives every tile its start image, each later step switches every tile to the next
// outline, until the figure is three quarters of a tile wide. Pixels right of the last
// column and below the last row stay uncovered.
class TileEffectBase : public DynamicBackgroundEffectBase
{
public:
    TileEffectBase(const TProgramInfo *program, const TLedRect &area);

    int TileSize() const { return m_tileSize; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

protected:
    void BuildElementPaths() override;
    // The figure of growth step Step (from 0) in tile coordinates.
    virtual QPainterPath GetTilePath(int step) const = 0;

private:
    TLedBitmap Outline(const QPainterPath &path) const;

    int m_tileSize = 0;
    int m_columns = 0;
    int m_rows = 0;
};
