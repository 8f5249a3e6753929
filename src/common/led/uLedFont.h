#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <cstdint>

// A region's font as the project stores it (columns "FontName", "FontSize", "FontColor",
// "FontBold", "FontItalic", "FontUnderline"). Strike-out is not kept.
struct TLedFont
{
    static constexpr int NameLength = 80;

    std::array<char16_t, NameLength> Name{}; // zero-filled behind the name
    int32_t Size = 0;                        // points
    int32_t Color = 0;                       // Windows RGB value of the text
    uint8_t Bold = 0;
    uint8_t Italic = 0;
    uint8_t Underline = 0;

    // Stores at most the first 80 characters, zero-filling the rest.
    void SetName(const QString &name);
    // The characters up to the first zero.
    QString GetName() const;

    // Fills the record from a font and the colour its text is drawn in.
    void Assign(const QFont &font, int32_t color);
    // Sets name, size and the three styles on the font; its other settings stay.
    // The colour is the caller's to apply (a QFont has none).
    void AssignTo(QFont &font) const;

    bool operator==(const TLedFont &) const = default;
};
