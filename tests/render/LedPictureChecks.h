#pragma once

#include <QImage>
#include <QRect>
#include <QSet>

// Small readers of LED pictures for the drawing tests.
namespace LedPicture {

inline QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

inline int CountOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// The smallest rectangle holding every pixel that is not Background; empty when none.
inline QRect LitBounds(const QImage &image, QRgb background = 0xFF000000u, const QRect &within = {})
{
    const QRect area = within.isNull() ? image.rect() : within & image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline int LitCount(const QImage &image, QRgb background = 0xFF000000u)
{
    return image.width() * image.height() - CountOf(image, background);
}

} // namespace LedPicture
