#pragma once

#include "led/uLedBitmap.h"
#include "regions/uRegionFont.h"

#include <QSize>
#include <QString>

struct TColorFilterOptions;

// Where the text effects get their character pictures: the text measured in a region font,
// and drawn in a colour on the LED background at exactly that size.
class IEffectGlyphSource
{
public:
    virtual ~IEffectGlyphSource() = default;

    virtual QSize MeasureText(const QString &text, const TRegionFont &font) const = 0;
    // Null for an empty text; a text that measures 0 wide gets half its height (rounded up),
    // in the colours of Screen, the screen it is drawn for.
    virtual TLedBitmap MakeTextBitmap(const TRegionFont &font, quint32 color, const QString &text,
                                      const TColorFilterOptions &screen) const = 0;
};

// The clock text maker's pictures: LED fonts at 96 DPI without antialiasing.
class TClockMakerGlyphSource : public IEffectGlyphSource
{
public:
    QSize MeasureText(const QString &text, const TRegionFont &font) const override;
    TLedBitmap MakeTextBitmap(const TRegionFont &font, quint32 color, const QString &text,
                              const TColorFilterOptions &screen) const override;
};

// The glyph source the effects draw with unless they are given another.
const IEffectGlyphSource &DefaultEffectGlyphs();
