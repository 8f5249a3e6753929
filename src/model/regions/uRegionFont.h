#pragma once

#include <QFont>
#include <QString>

// The font of a clock, dial, timing, temperature or flash-text region: face, point size,
// Windows colour value and the three stored styles (strike-out is not kept).
struct TRegionFont
{
    QString Name = QStringLiteral("宋体");
    int Size = 12;
    quint32 Color = 255; // red
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TRegionFont &) const = default;

    // A new region's font: the language handler's default face and size (the language
    // file may name them), red, no style; the built-in values without a handler.
    static TRegionFont LanguageDefault();

    QFont ToQFont() const
    {
        QFont font(Name);
        font.setPointSize(Size > 0 ? Size : 1);
        font.setBold(Bold);
        font.setItalic(Italic);
        font.setUnderline(Underline);
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }
};
