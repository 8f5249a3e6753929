#pragma once

#include <QString>

#include <cstdint>

// Colours written as text in the colour lists of the editor: a colour identifier ("clRed")
// or "RGB(r,g,b)". Colours are Windows RGB values (red in the low byte).
namespace ColorText {

// "RGB(r,g,b)" of the three low bytes.
QString FromColor(uint32_t color);
// A text holding "RGB" is read as "RGB(%d,%d,%d)"; any other text as a colour identifier;
// 0 for a text that is neither.
uint32_t ToColor(const QString &text);
// The identifier's value; false for a text that is no identifier.
bool IdentToColor(const QString &ident, uint32_t &color);

} // namespace ColorText
