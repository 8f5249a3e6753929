#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// An animated GIF for tests (Qt reads GIF but cannot write it): every frame the size of
// the first, in at most four colours, the palette taken from the pixels in order.
QByteArray MakeAnimatedGif(const QList<QImage> &frames, int delayCentiseconds = 10);

// A GIF that declares a large canvas and many frames in a few bytes: every frame is one
// pixel at the top left of a logical screen of Canvas, as crafted files do.
QByteArray MakeSparseGif(QSize canvas, int frames);
