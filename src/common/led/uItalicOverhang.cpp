/*
 * Measures the overhang from the right bearing of the last character alone, since earlier glyphs
 * are not looked at.
 */
#include "led/uItalicOverhang.h"

#include "led/uLedBitmap.h"
#include "uNumberHelpers.h"

#include <QFontMetricsF>

int GetItalicOverhang(const QFont &font, const QString &text, QPaintDevice *device)
{
    if (!font.italic() || text.isEmpty())
        return 0;
    const QChar last = text.back();
    if (last.unicode() > 255)
        return 0;
    // Declared outside the branch because device may point to it until the bearing has been
    // measured.
    TLedBitmap reference;
    if (!device) {
        reference = TLedBitmap(1, 1);
        device = &reference;
    }
    // The right bearing is negative when the glyph reaches past its advance.
    const qreal rightBearing = QFontMetricsF(font, device).rightBearing(last);
    return rightBearing >= 0 ? 0 : static_cast<int>(TruncFloat(-rightBearing));
}
