#pragma once

#include "led/uLedBitmap.h"

// The image transforms of the text effects. Both paths (preview and card data) use them,
// so a character looks the same in both. Nearest neighbour throughout: an LED is on or off.
class DynamicImageMaker
{
public:
    // The image turned by Angle degrees (clockwise) about (W div 2, H div 2), same size,
    // first cleared to the LED background; corners that leave the rectangle are cut off.
    // Null for a null image.
    static TLedBitmap Rotate(const QImage &image, float angle);
    // The whole image stretched into (W + DX) x (H + DY) pixels (negative values shrink);
    // null for a null image or a size that is not positive.
    static TLedBitmap Enlarge(const QImage &image, int dx, int dy);
    // Flipped about the vertical axis.
    static TLedBitmap MirrorLeftRight(const QImage &image);
    // Upside down as in a mirror (flipped about the horizontal axis).
    static TLedBitmap MirrorTopBottom(const QImage &image);
};
