#pragma once

#include <QImage>
#include <QSize>

// The picture operations of the picture editor, on plain images: fitting into the region,
// quarter turns and mirrors, and the reduction to the colours a screen shows.
class TPicEditImage
{
public:
    // Fit modes, in the order of the editor's size list.
    enum TFit {
        fitOriginal = 0,
        fitHeight = 1,
        fitWidth = 2,
        fitBoth = 3
    };
    // Colour counts, in the order of the colour-mode list (the screen's colour mode).
    enum TColors {
        colorsSingle = 0,
        colorsDouble = 1,
        colorsFull = 2
    };

    // The size a picture of Picture pixels takes in an Area: keeping its aspect inside the
    // area, as high as the area, as wide as it (never larger than the area) or the whole
    // area. Never below 1 x 1.
    static QSize FitSize(const QSize &picture, const QSize &area, int fit);

    // The picture turned clockwise by a whole number of degrees, taken modulo 360; only
    // quarter turns are exact pixel moves, other angles are taken to the nearest quarter.
    static QImage Turn(const QImage &picture, int angle);
    static QImage Mirror(const QImage &picture, bool horizontal, bool vertical);

    // The picture on black (transparent parts go black) with 8 bits per channel; a picture
    // handed over whole is changed in place.
    static QImage Opaque(QImage picture);

    // Single colour: red where every channel reaches its threshold, else black; double
    // colour: red and green each full or off by their thresholds, blue off; full colour:
    // unchanged. A threshold of 255 stands for a channel whose box is not ticked.
    static QImage Filter(const QImage &picture, int colors, int red, int green, int blue);
};
