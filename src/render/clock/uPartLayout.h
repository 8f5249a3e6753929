#pragma once

#include <QPoint>
#include <QSize>

// The layout of a clock's, a timer's or a temperature read-out's parts along one axis:
// stacked (each part centred across the whole region) or side by side, with a fixed gap.
// The extent is learnt first by advancing over every part, then the parts are placed from
// the centred origin.
struct TPartLayout
{
    bool Stacked = false;
    int Gap = 0;
    int RegionWidth = 0; // the whole region's width, border included

    // Stacked: Y += height (+ gap unless last); side by side: X += width (+ gap unless
    // last) and Y := height.
    void Advance(QSize size, bool isLast, int &x, int &y) const
    {
        if (Stacked) {
            y += size.height() + (isLast ? 0 : Gap);
        } else {
            x += size.width() + (isLast ? 0 : Gap);
            y = size.height();
        }
    }

    // Where a part of Size goes; Pos moves past it and the gap.
    QPoint Place(QSize size, int &pos, int x0, int y0) const
    {
        QPoint at;
        if (Stacked) {
            at = QPoint((RegionWidth - size.width()) / 2, y0 + pos);
            pos += size.height() + Gap;
        } else {
            at = QPoint(x0 + pos, y0);
            pos += size.width() + Gap;
        }
        return at;
    }
};
