#pragma once

#include "effects/uEffectGlyphSource.h"
#include "uColorFilter.h"

#include <QPainter>

#include <map>

// Glyphs of known sizes for effect tests: every character a box with a stroke from its
// top-left corner, so that turns and mirrors show. Widths by character (default 6),
// height 12 unless set; a text measures as the sum of its characters.
class TBlockGlyphs : public IEffectGlyphSource
{
public:
    std::map<QString, QSize> Sizes{{QStringLiteral("A"), {8, 12}}, {QStringLiteral("B"), {9, 12}}};
    QSize Default{6, 12};

    QSize SizeOf(const QString &character) const
    {
        const auto found = Sizes.find(character);
        return found == Sizes.end() ? Default : found->second;
    }

    QSize MeasureText(const QString &text, const TRegionFont &) const override
    {
        QSize size(0, 0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
            const QSize s = SizeOf(text.mid(i, pair ? 2 : 1));
            size = QSize(size.width() + s.width(), std::max(size.height(), s.height()));
            if (pair)
                ++i;
        }
        return size;
    }

    TLedBitmap MakeTextBitmap(const TRegionFont &font, quint32 color, const QString &text,
                              const TColorFilterOptions &) const override
    {
        if (text.isEmpty())
            return {};
        const QSize size = MeasureText(text, font);
        TLedBitmap image(size.width(), size.height());
        image.fill(TColorFilter::BackgroundColor().GetArgb());
        QPainter painter(&image);
        painter.setPen(TLedColor::Create(color).ToQColor());
        painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
        painter.drawLine(0, 0, size.width() / 2, size.height() - 1);
        return image;
    }
};
