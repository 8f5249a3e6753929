#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <vector>

// Decodes the frames of a GIF row by row straight into the pixels they are shown at: a
// GIF of a few bytes can declare a logical screen of 65,535 pixels a side, and a reader
// that composes each frame on the whole screen first (Qt's) needs its full size in
// memory. Here only the picked pixels of the screen are kept, so a frame costs what it is
// shown at, whatever the screen declares.
//
// The frames are composed as Qt's reader composes them (the first frame on a cleared
// screen, filled with the transparent or background colour where it does not cover it;
// later frames over it, their transparent pixels left out; disposal to the background
// and to the previous picture), so a GIF reads the same through either.
class TGifSampler
{
public:
    // The screen pixel each pixel of the result shows: its column and its row. A pick
    // outside the screen stays clear.
    struct TPicks
    {
        std::vector<int> Columns;
        std::vector<int> Rows;
    };
    using TPicker = std::function<TPicks(QSize screen)>;

    // The picks of a nearest-neighbour stretch of the screen to Target, each at the centre
    // of its span.
    static TPicks Stretch(QSize screen, QSize target);
    // The top-left part of the screen of at most Target, unscaled.
    static TPicks Crop(QSize screen, QSize target);

    // Hands the first Last frames of Bytes to Take in order, each at the size of the
    // picks Picker gives for the logical screen (the image Take gets is changed by the
    // next frame: copy what is kept). False when Bytes holds no frame giflib can read; a
    // frame whose data is cut short is handed on as far as it was read, and ends the read.
    static bool Read(const QByteArray &bytes, const TPicker &picker, int last,
                     const std::function<void(const QImage &)> &take);
};
