#pragma once

#include "uColorFilter.h"
#include "led/uLedColor.h"
#include "uScreenValues.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// The screen a matrix build compiles for (its grey depth, gamma, card model and size).
struct TMatrixScreen : TScreenValues
{
    int GreyLevelCount() const
    {
        return ColorGrayed == 1   ? 32
               : ColorGrayed == 2 ? 256
                                  : 0;
    }
};

// The services a build borrows from rendering, passed in so that a build depends on no
// process-wide switch: the border pictures of the resource library and the colour filter
// as it applies to border frames (picture threshold on).
struct TMatrixServices
{
    TLedColor BackgroundColor = TLedColor::Create(0);
    // thickness, style index, single colour -> the four frames (as stored, then turned
    // by 180, 270 and 90 degrees); empty when the library has no such pattern.
    std::function<std::vector<QImage>(int, int, bool)> LoadBorderImages;
    // One border frame through the screen's colour filter, picture threshold on.
    std::function<QImage(const QImage &)> FilterBorderFrame;
    // The screen's colour filter as the pages of text and pictures are made with it.
    TColorFilterOptions Filter;
};

struct TMatrixContext
{
    TMatrixScreen Screen;
    TMatrixServices Services;
};
