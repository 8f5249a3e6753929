#include "uEffectGlyphSource.h"

#include "uColorFilter.h"
#include "uItalicOverhang.h"
#include "uLedColor.h"
#include "uLedFonts.h"

#include <QPainter>

namespace {

QFont LedFont(const TRegionFont &font) { return TLedFonts::ForLed(font.ToQFont()); }

} // namespace

QSize TLedFontGlyphSource::MeasureText(const QString &text, const TRegionFont &font) const
{
    const QFont f = LedFont(font);
    const QFontMetrics metrics = TLedFonts::Metrics(f);
    return {metrics.horizontalAdvance(text) + GetItalicOverhang(f, text), metrics.height()};
}

TLedBitmap TLedFontGlyphSource::MakeTextBitmap(const TRegionFont &font, quint32 color,
                                               const QString &text) const
{
    if (text.isEmpty())
        return {};
    QSize size = MeasureText(text, font);
    const bool zeroWidth = size.width() <= 0;
    if (zeroWidth)
        size.setWidth((size.height() + 1) / 2);
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    TLedBitmap image(size.width(), size.height());
    image.fill(TColorFilter::BackgroundColor().GetArgb());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(LedFont(font));
    painter.setPen(TLedColor::Create(color).ToQColor());
    painter.drawText(QRect(QPoint(0, 0), size),
                     zeroWidth ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop, text);
    return image;
}

const IEffectGlyphSource &DefaultEffectGlyphs()
{
    static const TLedFontGlyphSource glyphs;
    return glyphs;
}
