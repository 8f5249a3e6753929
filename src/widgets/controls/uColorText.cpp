/*
 * Translates colour numbers to and from the text of the editor's colour lists. ToColor reads the
 * RGB form itself and passes other text to IdentToColor, which searches the name table. FromColor
 * writes only the RGB form, so a name does not survive a round trip: clRed comes back as
 * RGB(255,0,0).
 */
#include "uColorText.h"

#include "uSscanf.h"

#include <stdexcept>

namespace {

struct TIdent
{
    const char *name;
    uint32_t color;
};

// The colour identifiers of the class library that colour lists may hold.
constexpr TIdent Idents[] = {
    // clang-format off
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},      {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080}, {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0}, {"clNone", 0x1FFFFFFF},    {"clDefault", 0x20000000},
    // clang-format on
};

} // namespace

namespace ColorText {

// Bits above the third byte are dropped: 0xF0CAA6 gives RGB(166,202,240), and clNone reads as
// white.
QString FromColor(uint32_t color)
{
    return QStringLiteral("RGB(%1,%2,%3)").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}

bool IdentToColor(const QString &ident, uint32_t &color)
{
    for (const TIdent &entry : Idents) {
        if (ident.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

uint32_t ToColor(const QString &text)
{
    // Case matters here, unlike for identifiers: "rgb(1,2,3)" is looked up as a name and gives 0.
    if (text.contains(QLatin1String("RGB"))) {
        int32_t r = 0, g = 0, b = 0;
        try {
            sscanf(text, QStringLiteral("RGB(%d,%d,%d)"), {&r, &g, &b});
        } catch (const std::invalid_argument &) {
            // The fields read so far stand; the rest stay 0.
        }
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
    }
    // Black and an unknown name both give 0; only IdentToColor tells them apart.
    uint32_t color = 0;
    return IdentToColor(text, color) ? color : 0;
}

} // namespace ColorText
