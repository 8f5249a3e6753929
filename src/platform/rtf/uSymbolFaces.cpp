#include "uSymbolFaces.h"

#include <optional>
#include <span>
#include <utility>

namespace {

using TGlyphs = std::span<const std::pair<char16_t, char16_t>>;

// Glyph numbers and the characters they draw, for the glyphs used as bullets.
constexpr std::pair<char16_t, char16_t> SymbolBullets[] = {
    // clang-format off
    {0x2D, 0x2212}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660}, {0xAE, 0x2192},
    {0xB7, 0x2022}, {0xD7, 0x22C5}, {0xDE, 0x21D2}, {0xE0, 0x25CA},
};

constexpr std::pair<char16_t, char16_t> WingdingsBullets[] = {
    {0x6C, 0x25CF}, {0x6D, 0x274D}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752},
    {0x73, 0x2B27}, {0x74, 0x29EB}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x2B25}, {0x9E, 0x00B7},
    {0x9F, 0x2022}, {0xA0, 0x25AA}, {0xA1, 0x25CB}, {0xA4, 0x25C9}, {0xA5, 0x25CE}, {0xA7, 0x25AA},
    {0xA8, 0x25FB}, {0xAA, 0x2726}, {0xAB, 0x2605}, {0xD8, 0x27A2}, {0xDC, 0x27B2}, {0xE8, 0x2794},
    {0xF0, 0x21E8}, {0xFB, 0x2717}, {0xFC, 0x2714}, {0xFD, 0x2612}, {0xFE, 0x2611},
};

// LibreOffice's own symbol face of old: its default bullet is 0x95.
constexpr std::pair<char16_t, char16_t> StarBatsBullets[] = {
    {0x21, 0x263A}, {0x22, 0x25CF}, {0x23, 0x274D}, {0x24, 0x25A0}, {0x25, 0x25A1}, {0x27, 0x2751},
    {0x28, 0x2752}, {0x2C, 0x2756}, {0x2F, 0x27A2}, {0x31, 0x2794}, {0x32, 0x2713}, {0x3A, 0x2714},
    {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0xB5, 0x2192},
    // clang-format on
};

// A label in a face of no symbol set (the paragraph's own, when the label names none):
// the bullets of Symbol and StarBats that Wingdings does not use, then Wingdings'.
constexpr std::pair<char16_t, char16_t> AnyFaceBullets[] = {{0xB7, 0x2022}, {0x95, 0x2022}};

// The Western code page puts the bytes 0x80..0x9F of a symbol face's text elsewhere.
constexpr char16_t Western80[32] = {
    // clang-format off
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    // clang-format on
};

// The glyph number a character of the text stands for; empty when it is none.
std::optional<char16_t> GlyphNumber(char16_t u, bool symbolCharset)
{
    if (u >= 0xF020 && u <= 0xF0FF)
        return static_cast<char16_t>(u & 0xFF);
    if (!symbolCharset)
        return std::nullopt;
    if (u >= 0x20 && u <= 0xFF)
        return u;
    for (char16_t i = 0; i < 32; ++i)
        if (Western80[i] == u)
            return static_cast<char16_t>(0x80 + i);
    return std::nullopt;
}

std::optional<char16_t> Find(TGlyphs glyphs, char16_t number)
{
    for (const auto &[glyph, drawn] : glyphs)
        if (glyph == number)
            return drawn;
    return std::nullopt;
}

// The bullets of the face of that name; empty for a face of no known glyphs.
TGlyphs OwnGlyphs(const QString &face)
{
    const QString name = face.trimmed();
    const auto is = [&](const char *known) { return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; };
    return is("Symbol")      ? TGlyphs(SymbolBullets)
           : is("Wingdings") ? TGlyphs(WingdingsBullets)
           : is("StarBats")  ? TGlyphs(StarBatsBullets)
                             : TGlyphs();
}

} // namespace

bool TSymbolFaces::IsSymbolFace(const QString &face) { return !OwnGlyphs(face).empty(); }

QString TSymbolFaces::ToUnicode(QString text, const QString &face, bool symbolCharset)
{
    const TGlyphs own = OwnGlyphs(face);
    for (QChar &c : text) {
        const std::optional<char16_t> number = GlyphNumber(c.unicode(), symbolCharset);
        if (!number)
            continue;
        std::optional<char16_t> drawn = !own.empty() ? Find(own, *number) : Find(AnyFaceBullets, *number);
        if (!drawn && own.empty())
            drawn = Find(WingdingsBullets, *number);
        if (drawn)
            c = QChar(*drawn);
    }
    return text;
}
