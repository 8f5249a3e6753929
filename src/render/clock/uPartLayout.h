#pragma once

#include <QPoint>
#include <QSize>

// The layout of a clock's, a timer's or a temperature read-out's parts along one axis:
// stacked (each part centred across the area) or side by side, with a fixed gap. The
// extent is learnt first by advancing over every part, then the parts are placed from the
// centred origin.
struct TPartLayout
{
    bool Stacked = false;
    int Gap = 0;
    // The width of the area the parts are placed in: the inside of the flash border. The
    // canvas centres each line there; the whole region's width would move every stacked
    // line one border width right of it on the card.
    int AreaWidth = 0;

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
            at = QPoint((AreaWidth - size.width()) / 2, y0 + pos);
            pos += size.height() + Gap;
        } else {
            at = QPoint(x0 + pos, y0);
            pos += size.width() + Gap;
        }
        return at;
    }
};
