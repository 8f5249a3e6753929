/*
 * Lays whole tiles over the area and builds one element per tile, all going through the same
 * outlines in step. The derived class supplies only the path of a growth step; its width serves
 * both as the image key and as the test for stopping. The frame count is left to the base, which
 * takes it from the path length.
 */
#include "effects/background/uTileEffectBase.h"

#include <QPainter>

namespace {

// Tiles of 32 pixels, smaller in an area narrower or lower than one.
int TileSizeOf(const TLedRect &area)
{
    // An area of 100 x 20 gets tiles of 20 pixels, in 5 columns and 1 row.
    if (32 > area.Width || 32 > area.Height)
        return std::max(std::min(area.Width, area.Height), 0);
    return 32;
}

} // namespace

// A zero tile (an empty area) has no columns and no rows, so no elements.
TileEffectBase::TileEffectBase(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area), m_tileSize(TileSizeOf(area)),
      m_columns(m_tileSize > 0 ? area.Width / m_tileSize : 0), m_rows(m_tileSize > 0 ? area.Height / m_tileSize : 0)
{
    SetElementCount(m_columns * m_rows);
    SetOwnIconIndex(true);
}

TLedBitmap TileEffectBase::Outline(const QPainterPath &path) const
{
    TLedBitmap image = BackgroundImage(m_tileSize, m_tileSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FigureColor(), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    return image;
}

void TileEffectBase::BuildElementPaths()
{
    if (ElementCount() <= 0)
        return;
    const int quarter = m_tileSize / 4;
    int size = 0;
    // The width tested is that of the previous step, so the outline that reaches the limit is
    // still recorded. The loop ends only if GetTilePath grows with the step; 32-pixel tiles stop
    // at width 24 or more.
    for (int step = 0; m_tileSize - quarter > size; ++step) {
        const QPainterPath path = GetTilePath(step);
        size = BoundsKey(path);
        const int icon = IconForKey(size, [&](int) { return Outline(path); });
        int k = 0;
        for (int col = 0; col < m_columns; ++col)
            for (int row = 0; row < m_rows; ++row, ++k) {
                ElementInitialInfo *info = Info(k);
                if (!info)
                    info = &CreateInfo(k, col * m_tileSize, row * m_tileSize, icon);
                // Step 0 is already the element's start image and needs no path record.
                if (step == 0)
                    continue;
                if (size > 0) {
                    info->Loci.push_back(ShowRecord(icon, 0, 0));
                    info->LastX = col * m_tileSize;
                    info->LastY = row * m_tileSize;
                } else {
                    info->Loci.push_back(HiddenRecord());
                }
            }
    }
}
