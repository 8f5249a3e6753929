#pragma once

#include "clock/uGlyphSet.h"
#include "clock/uValueLayout.h"
#include "led/uLedBitmap.h"
#include "uMessageText.h"

#include <QPoint>
#include <QSize>

class DigitalsInfo;
class TRegionInfo;

// What the timing and temperature builders share: the inner-area image that holds only
// the label, the place where the card draws the value, and the digit glyphs.
namespace ValueMatrix {

struct TLaidOut
{
    TLedBitmap Image;
    QPoint DigitAt;
};

// Label first, then a value block of ValueSize (left out of the extent when empty), the
// whole centred in the inner area; only the label is drawn.
TLaidOut LayOut(TValueLayout layout, const TLedBitmap &label, QSize valueSize, QSize inner, TLedColor background);

// The glyph box (twice), the value's place and the glyph words.
void FillDigits(DigitalsInfo &digits, const TGlyphSet &glyphs, QPoint at, const TRegionInfo &region);

// A size of an image the card reads from a 16-bit field.
std::uint16_t Size16(int value, const TRegionInfo &region, const TMessageText &what);

} // namespace ValueMatrix
