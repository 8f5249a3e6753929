/*
 * Converts between a QFont and a fixed-size record whose name has no closing zero when it fills
 * the whole array.
 */
#include "led/uLedFont.h"

#include <algorithm>
#include <cmath>

void TLedFont::SetName(const QString &name)
{
    // Clearing first removes the tail of a longer earlier name, which GetName and the comparison
    // would otherwise still see.
    Name.fill(0);
    const qsizetype n = std::min<qsizetype>(name.size(), NameLength);
    for (qsizetype i = 0; i < n; ++i)
        Name[static_cast<std::size_t>(i)] = name.at(i).unicode();
}

QString TLedFont::GetName() const
{
    const auto end = std::find(Name.begin(), Name.end(), char16_t(0));
    return QString(reinterpret_cast<const QChar *>(Name.data()), end - Name.begin());
}

void TLedFont::Assign(const QFont &font, int32_t color)
{
    SetName(font.family());
    // A font set up by pixel height has no point size; at 96 DPI 4 pixels are 3 points.
    Size = font.pointSize() > 0 ? font.pointSize()
                                : static_cast<int32_t>(std::lround(font.pixelSize() * 0.75));
    Color = color;
    Bold = font.bold() ? 1 : 0;
    Italic = font.italic() ? 1 : 0;
    Underline = font.underline() ? 1 : 0;
}

void TLedFont::AssignTo(QFont &font) const
{
    font.setFamily(GetName());
    // QFont takes only point sizes above zero, so otherwise the font keeps its own size.
    if (Size > 0)
        font.setPointSize(Size);
    font.setBold(Bold != 0);
    font.setItalic(Italic != 0);
    font.setUnderline(Underline != 0);
}
