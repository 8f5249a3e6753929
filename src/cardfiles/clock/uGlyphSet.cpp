/*
 * Builds the set of equally sized glyphs that the card picks from when it draws a changing value.
 * The box is measured over all texts first, then each text is drawn into it and converted to card
 * words in the order given, so a glyph's index is its text's index.
 */
#include "clock/uGlyphSet.h"

#include "clock/uClockTextMaker.h"

QStringList TGlyphSet::DigitTexts()
{
    QStringList digits;
    // C++ guarantees that '0' to '9' are consecutive, so list index and digit agree: digits[7] is
    // "7".
    for (char c = '0'; c <= '9'; ++c)
        digits << QString(QLatin1Char(c));
    return digits;
}

TGlyphSet TGlyphSet::Build(const MatrixBase &builder, const QStringList &texts, const TRegionFont &font,
                           quint32 colour, TLedColor background, int planeCount)
{
    TGlyphSet set;
    set.Box = ClockMaker::GlyphBox(texts, font);
    for (const QString &text : texts) {
        TLedBitmap glyph = ClockMaker::DrawTextInBox(set.Box, font, text, colour);
        if (glyph.isNull() && !set.Box.isEmpty()) {
            // A blank text still takes its box: the card steps through glyphs by box size.
            glyph = TLedBitmap(set.Box.width(), set.Box.height());
            glyph.fill(background.GetArgb());
        }
        set.Words.push_back(builder.BitmapToWords(glyph, background, planeCount));
    }
    return set;
}
