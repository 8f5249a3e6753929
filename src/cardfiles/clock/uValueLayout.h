#pragma once

#include "clock/uPartLayout.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <vector>

class QPainter;
class TTempretureRegionInfo;
class TTimingRegionInfo;

// The layout of a timer or a temperature read-out on the card: an optional label and the
// value block, in one line or stacked (each part centred across the area inside the
// border, as the canvas centres it), 5 pixels apart. The extent (X, Y) is learnt first,
// then the parts are placed from the centred origin with the running position Pos.
class TValueLayout
{
public:
    static constexpr int LayoutGap = 5;

    TValueLayout(bool twoLine, int areaWidth) : m_layout{twoLine, LayoutGap, areaWidth} {}

    void AdvanceLayout(QSize size, bool isLast) { m_layout.Advance(size, isLast, m_x, m_y); }
    void AdvanceLayoutByBitmap(const QImage &bitmap, bool isLast);
    // Draws the bitmap at its place; (0, 0) and no move for no bitmap.
    QPoint PlacePart(const QImage &bitmap, int x0, int y0, QPainter &painter);
    // The place of a part of Size, without drawing; always moves Pos.
    QPoint GetPartPosition(QSize size, int x0, int y0) { return m_layout.Place(size, m_pos, x0, y0); }
    // Sum of the widths of the bitmaps present and the height of the last of them.
    static QSize MeasureParts(const std::vector<const QImage *> &bitmaps);

    int X() const { return m_x; }
    int Y() const { return m_y; }

private:
    TPartLayout m_layout;
    int m_x = 0;
    int m_y = 0;
    int m_pos = 0;
};

// The timer's card texts: value and unit label of day, hour, minute and second, empty for
// a hidden unit, a hidden larger unit carried into the next shown value.
class TimingMaker
{
public:
    static QStringList GetLabelTexts(const TTimingRegionInfo &region, const QDateTime &now);
    // The layout of the region's parts in an area of AreaWidth.
    static TValueLayout Layout(const TTimingRegionInfo &region, int areaWidth);
};

// The temperature's card texts: the sample value and the unit text.
class TempretureMaker
{
public:
    static QStringList GetLabelTexts(const TTempretureRegionInfo &region);
    static TValueLayout Layout(const TTempretureRegionInfo &region, int areaWidth);
};
