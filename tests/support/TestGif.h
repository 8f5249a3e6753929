#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>

// An animated GIF for tests (Qt reads GIF but cannot write it): every frame the size of
// the first, in at most four colours, the palette taken from the pixels in order.
QByteArray MakeAnimatedGif(const QList<QImage> &frames, int delayCentiseconds = 10);

// A GIF that declares a large canvas and many frames in a few bytes: every frame is one
// pixel at the top left of a logical screen of Canvas, as crafted files do. Without
// Delays the frames have no graphics control blocks: 15 bytes a frame.
QByteArray MakeSparseGif(QSize canvas, int frames, bool delays = true);

// One frame of a GIF written with giflib: where it lies on the logical screen, its pixels
// as palette indexes row by row, and how it is shown and put away.
struct TTestGifFrame
{
    QRect Rect;
    QList<int> Indexes;
    int Disposal = 0;     // 0 none, 1 keep, 2 to the background, 3 to the previous picture
    int Transparent = -1; // the transparent index; -1 none
    bool Interlaced = false;
    QList<QRgb> Palette; // a local palette; none when empty
    bool Control = true; // a graphics control block before the frame
};

// A GIF of those frames on a logical screen of Screen with a global palette (none when
// empty) and its background index. Palettes are padded to a power of two with black.
QByteArray MakeGif(QSize screen, const QList<QRgb> &palette, int background, const QList<TTestGifFrame> &frames);

// An interlaced GIF of 5 x Rows whose row y is palette colour y (at most four rows' colours:
// red, green, blue, yellow): frames too short for the four passes of interlacing.
QByteArray MakeInterlacedRowsGif(int rows);
// The colours of its rows.
QList<QRgb> InterlacedRowsPalette();
