/*
 * Reads single pixels and keys a colour out of an image; 32-bit ARGB rows are accessed directly as
 * QRgb values.
 */
#include "uDataDefines.h"

TLedColor GetPixelColor(const QImage &image, int x, int y)
{
    if (!image.valid(x, y))
        return TLedColor::FromArgb(0);
    if (image.format() == QImage::Format_ARGB32)
        return TLedColor::FromArgb(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
    return TLedColor::FromArgb(image.pixel(x, y));
}

void MakeColorTransparent(QImage &image, TLedColor color)
{
    if (image.isNull())
        return;
    // Has to come before the loop, which reads each row as 32-bit pixels.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    TLedBitmap::SetLedResolution(image);
    const QRgb key = color.GetArgb();
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        // The non-const scanLine detaches shared pixel data, so other copies of the image keep
        // their colours.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (line[x] == key)
                line[x] = 0x00FFFFFFu;
    }
}
