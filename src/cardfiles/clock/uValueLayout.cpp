/*
 * Measures and places the parts of a read-out, and supplies the texts and layout settings of timer
 * and temperature regions. A layout object is used in two passes: the extent is gathered with the
 * Advance calls, then the parts are placed in the same order from an origin the caller derives
 * from that extent. Its running position is never reset, so each use needs a fresh object.
 */
#include "clock/uValueLayout.h"

#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

#include <QPainter>

void TValueLayout::AdvanceLayoutByBitmap(const QImage &bitmap, bool isLast)
{
    if (!bitmap.isNull())
        AdvanceLayout(bitmap.size(), isLast);
}

QPoint TValueLayout::PlacePart(const QImage &bitmap, int x0, int y0, QPainter &painter)
{
    if (bitmap.isNull())
        return {0, 0};
    const QPoint at = GetPartPosition(bitmap.size(), x0, y0);
    // An inactive painter suppresses only the drawing. The position has moved already, so the
    // parts that follow land in the same place either way.
    if (painter.isActive())
        painter.drawImage(at, bitmap);
    return at;
}

QSize TValueLayout::MeasureParts(const std::vector<const QImage *> &bitmaps)
{
    // Null pointers and null bitmaps are skipped: 20 x 12, a null one and 30 x 14 give 50 x 14,
    // and nothing present gives 0 x 0.
    QSize size(0, 0);
    for (const QImage *bitmap : bitmaps)
        if (bitmap && !bitmap->isNull())
            size = QSize(size.width() + bitmap->width(), bitmap->height());
    return size;
}

QStringList TimingMaker::GetLabelTexts(const TTimingRegionInfo &region, const QDateTime &now)
{
    const std::array<QString, 8> parts = region.GetUnitTexts(now);
    return QStringList(parts.begin(), parts.end());
}

TValueLayout TimingMaker::Layout(const TTimingRegionInfo &region, int areaWidth)
{
    return {region.TwoLine(), areaWidth};
}

QStringList TempretureMaker::GetLabelTexts(const TTempretureRegionInfo &region)
{
    const std::array<QString, 2> parts = region.GetValueTexts();
    return QStringList(parts.begin(), parts.end());
}

TValueLayout TempretureMaker::Layout(const TTempretureRegionInfo &region, int areaWidth)
{
    return {region.TwoLine(), areaWidth};
}
