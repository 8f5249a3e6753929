/*
 * Brings images to one pixel format and resolution.
 */
#include "led/uLedBitmap.h"

TLedBitmap::TLedBitmap(int width, int height)
    : QImage(width, height, QImage::Format_ARGB32)
{
    // A size of zero or less gives a null image without pixels to fill.
    if (!isNull())
        fill(0u);
    SetLedResolution(*this);
}

TLedBitmap::TLedBitmap(const QImage &image)
    : QImage(image.format() == QImage::Format_ARGB32 ? image
                                                     : image.convertToFormat(QImage::Format_ARGB32))
{
    SetLedResolution(*this);
}

void TLedBitmap::SetLedResolution(QImage &image)
{
    if (image.isNull())
        return;
    // Setting the resolution detaches shared pixels, so a matching image is left untouched.
    if (image.dotsPerMeterX() != DotsPerMeter)
        image.setDotsPerMeterX(DotsPerMeter);
    if (image.dotsPerMeterY() != DotsPerMeter)
        image.setDotsPerMeterY(DotsPerMeter);
}
