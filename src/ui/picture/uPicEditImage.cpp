/*
 * Pure picture helpers that take an image or a size and return a new one, with no state kept
 * between calls. FitSize decides how large a picture is drawn in an area, Turn and Mirror reorient
 * it, and Filter reduces its colours after Opaque has removed transparency.
 */
#include "uPicEditImage.h"

#include <QTransform>

#include <algorithm>

QSize TPicEditImage::FitSize(const QSize &picture, const QSize &area, int fit)
{
    const int w = std::max(1, picture.width());
    const int h = std::max(1, picture.height());
    const int areaW = std::max(1, area.width());
    const int areaH = std::max(1, area.height());
    QSize size;
    switch (fit) {
    // The side that follows is capped at the area: 128 x 32 in 64 x 32 would be 128 wide and
    // becomes 64 x 32. The product is 64-bit so large pictures do not overflow.
    case fitHeight:
        size = QSize(int(std::min<qint64>(qint64(w) * areaH / h, areaW)), areaH);
        break;
    case fitWidth:
        size = QSize(areaW, int(std::min<qint64>(qint64(h) * areaW / w, areaH)));
        break;
    case fitBoth:
        size = QSize(areaW, areaH);
        break;
    default: {
        // Keeps the aspect, enlarging as well as shrinking: 128 x 32 in 64 x 32 scales by 0.5 to
        // 64 x 16.
        const double scale = std::min(double(areaW) / w, double(areaH) / h);
        size = QSize(int(w * scale), int(h * scale));
        break;
    }
    }
    return size.expandedTo(QSize(1, 1));
}

QImage TPicEditImage::Turn(const QImage &picture, int angle)
{
    // Brings any angle into 0 to 359, then rounds to the nearest quarter: -90 becomes 270 and
    // gives 3, while 350 gives 4, which wraps to 0.
    const int quarters = ((angle % 360 + 360) % 360 + 45) / 90 % 4;
    if (quarters == 0)
        return picture;
    // QTransform by 90, 180 and 270 degrees moves pixels exactly, without resampling.
    return picture.transformed(QTransform().rotate(90.0 * quarters), Qt::FastTransformation);
}

QImage TPicEditImage::Mirror(const QImage &picture, bool horizontal, bool vertical)
{
    if (!horizontal && !vertical)
        return picture;
    return picture.mirrored(horizontal, vertical);
}

QImage TPicEditImage::Opaque(QImage picture)
{
    if (!picture.hasAlphaChannel()) {
        picture.convertTo(QImage::Format_RGB32);
        return picture;
    }
    // Over black, a pixel shows its premultiplied colour; what shows is opaque.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    // Both formats are 32 bits wide, so only the label changes. Half-transparent white ends as mid
    // grey.
    picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

QImage TPicEditImage::Filter(const QImage &picture, int colors, int red, int green, int blue)
{
    QImage result = Opaque(picture);
    if (colors == colorsFull || result.isNull())
        return result;
    if (result.format() != QImage::Format_RGB32)
        result = result.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const bool r = qRed(p) >= red;
            const bool g = qGreen(p) >= green;
            // With thresholds of 128, a pixel (200, 130, 90) turns black in single colour, as blue
            // fails, but yellow in double colour, where blue is ignored.
            if (colors == colorsSingle)
                line[x] = r && g && qBlue(p) >= blue ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
            else
                line[x] = qRgb(r ? 255 : 0, g ? 255 : 0, 0);
        }
    }
    return result;
}
