/*
 * Turns, stretches and mirrors character pictures, giving a new bitmap each time and leaving the
 * source as it was. Rotation goes through QPainter with smoothing off, while stretching copies
 * pixels by hand so that the choice of source pixel is exact.
 */
#include "uDynamicImageMaker.h"

#include "uColorFilter.h"

#include <QPainter>

TLedBitmap DynamicImageMaker::Rotate(const QImage &image, float angle)
{
    if (image.isNull())
        return {};
    const int w = image.width(), h = image.height();
    TLedBitmap result(w, h);
    result.fill(TColorFilter::BackgroundColor().GetArgb());
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // About the middle pixel.
    const QPoint middle(w / 2, h / 2);
    // Painter transforms act on the picture in reverse order: it is moved so the middle lies at
    // the origin, turned, then moved back. Swapping the two translations would turn it about
    // another point.
    painter.translate(middle);
    painter.rotate(angle);
    painter.translate(-middle);
    painter.drawImage(0, 0, image);
    return result;
}

TLedBitmap DynamicImageMaker::Enlarge(const QImage &image, int dx, int dy)
{
    if (image.isNull())
        return {};
    const int w = image.width(), h = image.height();
    const int nw = w + dx, nh = h + dy;
    if (nw <= 0 || nh <= 0)
        return {};
    // The loop below reads each pixel as a 32-bit QRgb, so any other format has to be converted
    // first.
    const QImage source = image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    TLedBitmap result(nw, nh);
    // Each target pixel takes the source pixel under its centre.
    std::vector<int> columns(static_cast<std::size_t>(nw));
    // The centre of target pixel x is (2x + 1) / 2, scaled by w / nw. Stretching 4 columns to 6
    // takes source columns 0, 1, 1, 2, 3, 3. The result stays below w, and the 64-bit product
    // cannot overflow.
    for (int x = 0; x < nw; ++x)
        columns[static_cast<std::size_t>(x)] =
            static_cast<int>((2 * static_cast<qint64>(x) + 1) * w / (2 * static_cast<qint64>(nw)));
    for (int y = 0; y < nh; ++y) {
        const int sy = static_cast<int>((2 * static_cast<qint64>(y) + 1) * h / (2 * static_cast<qint64>(nh)));
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < nw; ++x)
            out[x] = in[columns[static_cast<std::size_t>(x)]];
    }
    return result;
}

TLedBitmap DynamicImageMaker::MirrorLeftRight(const QImage &image)
{
    return image.isNull() ? TLedBitmap() : TLedBitmap(image.mirrored(true, false));
}

TLedBitmap DynamicImageMaker::MirrorTopBottom(const QImage &image)
{
    return image.isNull() ? TLedBitmap() : TLedBitmap(image.mirrored(false, true));
}
