/*
 * Does the last steps common to the timing and temperature builders. LayOut centres label and
 * value block, draws the label and reports where the value belongs; FillDigits stores that place
 * with the glyphs. Sizes pass through checks that name the region and field.
 */
#include "clock/uValueMatrix.h"

#include "matrices/uRegionResult.h"
#include "uCardFieldCheck.h"
#include "card/uDigitalsInfo.h"
#include "regions/uRegionInfo.h"
#include "uCardFileTexts.h"

#include <QPainter>

namespace ValueMatrix {

// The layout is taken by value, so the caller's object keeps its extent and running position.
TLaidOut LayOut(TValueLayout layout, const TLedBitmap &label, QSize valueSize, QSize inner, TLedColor background)
{
    layout.AdvanceLayoutByBitmap(label, false);
    if (valueSize.width() > 0 && valueSize.height() > 0)
        layout.AdvanceLayout(valueSize, true);
    // The origin needs the full extent, so both parts are advanced first. An inner width of 64 and
    // an extent of 40 give x0 = 12; an extent of 80 gives -8.
    const int x0 = (inner.width() - layout.X()) / 2;
    const int y0 = (inner.height() - layout.Y()) / 2;
    TLaidOut result;
    result.Image = TLedBitmap(inner.width(), inner.height());
    result.Image.fill(background.GetArgb());
    QPainter painter;
    // Painting cannot begin on a null image, which an empty inner area yields. PlacePart copes
    // with the inactive painter.
    if (!result.Image.isNull())
        painter.begin(&result.Image);
    layout.PlacePart(label, x0, y0, painter);
    // Must follow the label's PlacePart, because the value's place continues from the position the
    // label left behind.
    result.DigitAt = layout.GetPartPosition(valueSize, x0, y0);
    return result;
}

void FillDigits(DigitalsInfo &digits, const TGlyphSet &glyphs, QPoint at, const TRegionInfo &region)
{
    digits.DigitWidth = digits.DigitWidth2 = RegionResult::RegionByte(glyphs.Box.width(), region, CardFileTexts::Field::DigitWidth);
    digits.DigitHeight = digits.DigitHeight2 = RegionResult::RegionByte(glyphs.Box.height(), region, CardFileTexts::Field::DigitHeight);
    // The place may lie left of or above the area when the content is larger: two's complement.
    digits.OriginX = static_cast<std::int16_t>(at.x());
    digits.OriginY = static_cast<std::int16_t>(at.y());
    digits.Digits = std::make_unique<TAutoFreeList<TUInt16List>>();
    for (const TWordList &words : glyphs.Words)
        digits.Digits->Add(std::make_unique<TUInt16List>(words));
}

std::uint16_t Size16(int value, const TRegionInfo &region, const TMessageText &what)
{
    return CheckedUInt16(value, CardFileTexts::RegionField.Text({region.Name(), what.Text()}));
}

} // namespace ValueMatrix
