#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

// One colour in both of the forms the program passes around: the Windows RGB value
// (red in the low byte, as stored in projects and card files) and the ARGB value that
// pixels are compared with. Both always carry the same red, green and blue.
struct TLedColor
{
    uint32_t Color = 0;          // 0x00BBGGRR
    uint32_t Argb = 0xFF000000u; // 0xAARRGGBB

    // From a Windows colour value, kept whole (its high byte included, so a stored value
    // goes back as it came); the ARGB form has alpha 255 and the value's red, green, blue.
    static constexpr TLedColor Create(uint32_t color)
    {
        return {color, 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu)};
    }

    static constexpr TLedColor FromRgb(uint8_t r, uint8_t g, uint8_t b)
    {
        return Create(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
    }

    // Keeps the ARGB value as it is, alpha included.
    static constexpr TLedColor FromArgb(uint32_t argb)
    {
        return {((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16), argb};
    }

    static TLedColor FromQColor(const QColor &c) { return FromArgb(c.rgba()); }

    constexpr uint32_t GetArgb() const { return Argb; }
    constexpr uint8_t GetR() const { return uint8_t(Color); }
    constexpr uint8_t GetG() const { return uint8_t(Color >> 8); }
    constexpr uint8_t GetB() const { return uint8_t(Color >> 16); }
    constexpr uint8_t GetA() const { return uint8_t(Argb >> 24); }
    QColor ToQColor() const { return QColor::fromRgba(Argb); }

    // Colours are equal when their ARGB values are.
    constexpr bool operator==(const TLedColor &other) const { return Argb == other.Argb; }
};
