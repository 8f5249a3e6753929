/*
 * Passes text measuring and drawing on to ClockMaker, and offers one shared glyph source as the
 * default.
 */
#include "effects/uEffectGlyphSource.h"

#include "clock/uClockTextMaker.h"

QSize TClockMakerGlyphSource::MeasureText(const QString &text, const TRegionFont &font) const
{
    return ClockMaker::MeasureText(text, font);
}

TLedBitmap TClockMakerGlyphSource::MakeTextBitmap(const TRegionFont &font, quint32 color, const QString &text,
                                                  const TColorFilterOptions &screen) const
{
    return ClockMaker::MakeTextBitmap(font, color, text, screen);
}

const IEffectGlyphSource &DefaultEffectGlyphs()
{
    // Built on the first call and kept until the program ends, so effects may hold the reference.
    static const TClockMakerGlyphSource glyphs;
    return glyphs;
}
