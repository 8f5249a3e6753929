// Special characters: circled and Roman numerals, currency and unit signs, marks of
// mathematics, card suits, notes and the marks of texts, each drawn large on 32 x 32.
#include "uLibraryArt.h"

#include <string>

namespace {

constexpr double kStroke = 3;

// Digits at scale 2 are 14 pixels high, so a top of 9 centres them on the 32 rows. On a filled
// disc they are drawn in black, as the ink would vanish against itself.
void CircledNumber(TPixelCanvas &c, int n, std::uint8_t ink, bool filled)
{
    if (filled)
        c.FillCircle(16, 16, 15.5, ink);
    else
        c.Ring(16, 16, 15.5, 13.5, ink);
    const std::string digits = std::to_string(n);
    CentredText(c, 9, digits, filled ? Black : ink, 2);
}

// I, V and X drawn as strokes between a bar above and a bar below.
void RomanNumeral(TPixelCanvas &c, int n, std::uint8_t ink)
{
    // Looked up with n - 1, so n must lie between 1 and 12.
    static const char *numerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    const std::string text = numerals[n - 1];
    const auto width = [](char letter) { return letter == 'I' ? 3.0 : 9.0; };
    // Each letter adds its width and a gap of 2; starting at -2 takes back the gap after the last
    // one. VIII comes to 9 + 3 * 3 + 3 * 2 = 24 and so starts at x = 4.
    double total = -2;
    for (const char letter : text)
        total += width(letter) + 2;
    double x = 16 - total / 2;
    c.Line(x - 1, 6, x + total + 1, 6, 2, ink);
    c.Line(x - 1, 26, x + total + 1, 26, 2, ink);
    for (const char letter : text) {
        const double w = width(letter);
        if (letter == 'I') {
            // FillRect works on whole pixels, so a half is cut off here: in XII the letters start
            // at 6.5 and the first I, due at 17.5, is drawn from 17. The sloping strokes keep
            // their fractions.
            c.FillRect(static_cast<int>(x), 7, 3, 18, ink);
        } else if (letter == 'V') {
            c.Polyline({{x + 0.5, 7}, {x + w / 2, 25}, {x + w - 0.5, 7}}, 2.5, ink);
        } else {
            c.Line(x + 0.5, 7, x + w - 0.5, 25, 2.5, ink);
            c.Line(x + w - 0.5, 7, x + 0.5, 25, 2.5, ink);
        }
        x += w + 2;
    }
}

void Currency(TPixelCanvas &c, int which, std::uint8_t ink)
{
    switch (which) {
    case 0: // dollar
        c.Text(9, 6, "S", ink, 3);
        c.Line(16.5, 2, 16.5, 30, 2, ink);
        break;
    case 1: // yuan and yen
        c.Polyline({{7, 3}, {16, 15}, {25, 3}}, kStroke, ink);
        c.Line(16, 15, 16, 29, kStroke, ink);
        c.Line(8, 17.5, 24, 17.5, 2.5, ink);
        c.Line(8, 23, 24, 23, 2.5, ink);
        break;
    case 2: // euro
        // Angles run clockwise from 12 o'clock, and an end above 360 carries the arc past the top.
        // From 135 to 405 it goes round the bottom, left and top, leaving the quarter around 3
        // o'clock open; the C shapes below use the same span.
        c.Ring(19, 16, 12, 9, ink, 135, 405);
        c.Line(4, 13, 20, 13, 2.5, ink);
        c.Line(4, 19, 18, 19, 2.5, ink);
        break;
    default: // pound
        // The upper half only, from 9 o'clock over the top to 3 o'clock; the stem goes down from
        // its left end.
        c.Ring(19, 10, 7, 4.5, ink, 270, 450);
        c.Line(13.8, 10, 13.8, 26, kStroke, ink);
        c.Line(6, 27, 27, 27, kStroke, ink);
        c.Line(7, 17, 20, 17, 2.5, ink);
        // The right half of a small ring, which makes the loop at the foot of the stem.
        c.Ring(9.5, 24, 4.5, 2, ink, 0, 180);
        break;
    }
}

void Units(TPixelCanvas &c, int which, std::uint8_t ink)
{
    switch (which) {
    case 0: // degrees Celsius
        c.Ring(6, 6, 4.5, 2.5, ink);
        c.Ring(21, 18, 11, 8, ink, 135, 405);
        break;
    case 1: // degrees Fahrenheit
        c.Ring(6, 6, 4.5, 2.5, ink);
        c.Line(15, 5, 15, 29, kStroke, ink);
        c.Line(15, 6.5, 29, 6.5, kStroke, ink);
        c.Line(15, 17, 26, 17, kStroke, ink);
        break;
    case 2: // copyright
        c.Ring(16, 16, 15.5, 13.5, ink);
        c.Ring(16, 16, 8.5, 6, ink, 135, 405);
        break;
    case 3: // registered
        c.Ring(16, 16, 15.5, 13.5, ink);
        CentredText(c, 9, "R", ink, 2);
        break;
    default: // trade mark
        c.Text(4, 5, "TM", ink, 2);
        break;
    }
}

void Marks(TPixelCanvas &c, int which, std::uint8_t ink)
{
    switch (which) {
    case 0: // at
        // Open between 70 and 100 degrees, on the right. The tail drawn below comes down beside
        // the inner ring and ends near the start of this arc, so moving one means moving the
        // other.
        c.Ring(16, 16, 15, 12.5, ink, 100, 430);
        c.Ring(15, 16, 6, 3.5, ink);
        c.Polyline({{21, 9}, {21, 19}, {23, 22}, {28, 21}}, 2.5, ink);
        break;
    case 1: // ampersand
        c.Ring(12, 8, 5.5, 3, ink);
        c.Line(9, 12, 27, 29, kStroke, ink);
        c.Ring(12, 21, 7.5, 5, ink, 30, 300);
        c.Line(19, 20, 26, 13, kStroke, ink);
        break;
    case 2: // number sign
        c.Line(13, 3, 10, 29, 2.5, ink);
        c.Line(23, 3, 20, 29, 2.5, ink);
        c.Line(4, 11, 28, 11, 2.5, ink);
        c.Line(3, 21, 27, 21, 2.5, ink);
        break;
    default: // section
        // The upper and lower arcs are the same shape turned by 180 degrees about (16, 16): 200 to
        // 420 becomes 20 to 240, and the centres 9 and 23 lie equally far from 16. The full ring
        // between them joins the two.
        c.Ring(16, 9, 6, 3.8, ink, 200, 420);
        c.Ring(16, 16, 6, 3.8, ink);
        c.Ring(16, 23, 6, 3.8, ink, 20, 240);
        break;
    }
}

void Mathematics(TPixelCanvas &c, int which, std::uint8_t ink)
{
    switch (which) {
    // The bar from 5 to 27 at stroke 3.5 is shared by plus, minus and the division sign, so these
    // match in size and weight.
    case 0:
        c.Line(16, 5, 16, 27, 3.5, ink);
        c.Line(5, 16, 27, 16, 3.5, ink);
        break;
    case 1: c.Line(5, 16, 27, 16, 3.5, ink); break;
    case 2:
        c.Line(7, 7, 25, 25, 3.5, ink);
        c.Line(25, 7, 7, 25, 3.5, ink);
        break;
    case 3:
        c.Line(5, 16, 27, 16, 3.5, ink);
        c.FillCircle(16, 8, 2.8, ink);
        c.FillCircle(16, 24, 2.8, ink);
        break;
    case 4:
        c.Line(5, 11, 27, 11, 3.5, ink);
        c.Line(5, 21, 27, 21, 3.5, ink);
        break;
    // The equals sign again, with a slightly thinner stroke across it; keep the two bars in step
    // with the case above.
    case 5:
        c.Line(5, 11, 27, 11, 3.5, ink);
        c.Line(5, 21, 27, 21, 3.5, ink);
        c.Line(23, 3, 9, 29, 3, ink);
        break;
    case 6:
        c.Line(16, 4, 16, 20, 3.5, ink);
        c.Line(6, 12, 26, 12, 3.5, ink);
        c.Line(6, 27, 26, 27, 3.5, ink);
        break;
    case 7: c.Polyline({{2, 18}, {7, 15}, {12, 28}, {18, 4}, {30, 4}}, 2.5, ink); break;
    case 8:
        // The centres are 13 apart and both radii are 7, so the rings overlap by one pixel and
        // read as a single figure.
        c.Ring(9.5, 16, 7, 4, ink);
        c.Ring(22.5, 16, 7, 4, ink);
        break;
    case 9:
        c.Polyline({{26, 4}, {6, 13}, {26, 22}}, kStroke, ink);
        c.Line(6, 28, 26, 28, kStroke, ink);
        break;
    case 10:
        c.Polyline({{6, 4}, {26, 13}, {6, 22}}, kStroke, ink);
        c.Line(6, 28, 26, 28, kStroke, ink);
        break;
    case 11: c.Ring(16, 12, 8, 5, ink); break;
    case 12:
        c.Ring(9, 9, 5.5, 2.8, ink);
        c.Ring(23, 23, 5.5, 2.8, ink);
        c.Line(26, 4, 6, 28, kStroke, ink);
        break;
    // Smaller rings and a thinner stroke than for per cent, to make room for the third ring.
    default: // per mille
        c.Ring(7, 8, 4.5, 2.2, ink);
        c.Ring(17, 24, 4.5, 2.2, ink);
        c.Ring(27, 24, 4.5, 2.2, ink);
        c.Line(21, 3, 5, 29, 2.5, ink);
        break;
    }
}

void Suit(TPixelCanvas &c, int which, std::uint8_t ink)
{
    switch (which) {
    case 0: // spade
        c.FillCircle(10, 18, 6.5, ink);
        c.FillCircle(22, 18, 6.5, ink);
        // The base runs from 3.7 to 28.3, just inside the outer edges of the two discs at 3.5 and
        // 28.5, so the sides pass into the point without a step. The heart is built the same way,
        // upside down.
        c.FillPolygon({{3.7, 16}, {28.3, 16}, {16, 2}}, ink);
        c.FillPolygon({{16, 18}, {21, 30}, {11, 30}}, ink);
        break;
    case 1: // heart, narrower than the heart among the symbols, as the suit is printed
        c.FillCircle(10.5, 11, 6.5, ink);
        c.FillCircle(21.5, 11, 6.5, ink);
        c.FillPolygon({{4.2, 13}, {27.8, 13}, {16, 30}}, ink);
        break;
    case 2: c.FillPolygon({{16, 2}, {27, 16}, {16, 30}, {5, 16}}, ink); break;
    default: // club
        c.FillCircle(16, 8.5, 6, ink);
        c.FillCircle(9, 18, 6, ink);
        c.FillCircle(23, 18, 6, ink);
        c.FillPolygon({{16, 14}, {21, 30}, {11, 30}}, ink);
        break;
    }
}

void Other(TPixelCanvas &c, int which, std::uint8_t ink)
{
    switch (which) {
    case 0: // one note
        c.FillEllipse(11, 24, 5.5, 4, ink);
        c.Line(15.5, 4, 15.5, 24, 2, ink);
        c.Polyline({{15.5, 4}, {23, 10}, {22, 17}}, 2, ink);
        break;
    case 1: // two notes
        c.FillEllipse(9, 24, 5, 3.8, ink);
        c.FillEllipse(24, 21, 5, 3.8, ink);
        // The stems end flush with the right edges of the heads: 9 + 5 = 14 and 24 + 5 = 29. The
        // slanted beam then spans from the left side of one stem to the right side of the other.
        c.FillRect(12, 5, 2, 19, ink);
        c.FillRect(27, 3, 2, 18, ink);
        c.FillPolygon({{12, 5}, {29, 2}, {29, 7}, {12, 10}}, ink);
        break;
    case 2: c.Polyline({{4, 17}, {12, 25}, {28, 6}}, 4, ink); break;
    case 3:
        c.Line(6, 6, 26, 27, 4, ink);
        c.Line(26, 5, 7, 26, 4, ink);
        break;
    case 4: // reference mark
        c.Line(7, 7, 25, 25, 2.5, ink);
        c.Line(25, 7, 7, 25, 2.5, ink);
        // The list is a temporary, but the range-for keeps it alive until the loop ends, so
        // binding by reference is sound.
        for (const auto &[x, y] : std::vector<std::array<double, 2>>{{16, 5}, {16, 27}, {5, 16}, {27, 16}})
            c.FillCircle(x, y, 2.5, ink);
        break;
    case 5: // female
        c.Ring(16, 11, 8.5, 5.5, ink);
        c.Line(16, 19, 16, 30, kStroke, ink);
        c.Line(10, 25, 22, 25, kStroke, ink);
        break;
    case 6: // male
        c.Ring(13, 19, 8.5, 5.5, ink);
        c.Line(19, 13, 28, 4, kStroke, ink);
        c.Line(19, 4, 28, 4, kStroke, ink);
        c.Line(28, 4, 28, 13, kStroke, ink);
        break;
    case 7: // numero
        c.Text(1, 5, "N", ink, 3);
        c.Ring(24, 12, 4.5, 2.3, ink);
        c.Line(19, 21, 29, 21, 2.5, ink);
        break;
    case 8: // therefore
        for (const auto &[x, y] : std::vector<std::array<double, 2>>{{16, 8}, {7, 24}, {25, 24}})
            c.FillCircle(x, y, 3.5, ink);
        break;
    case 9: // because
        // The three dots of the case above mirrored about y = 16.
        for (const auto &[x, y] : std::vector<std::array<double, 2>>{{7, 8}, {25, 8}, {16, 24}})
            c.FillCircle(x, y, 3.5, ink);
        break;
    default: // pilcrow
        c.FillCircle(12, 10, 6.5, ink);
        // This bar joins the disc to both stems, which hang from the same top row, 3.
        c.FillRect(12, 3, 14, 3, ink);
        c.FillRect(16, 3, 3, 27, ink);
        c.FillRect(22, 3, 3, 27, ink);
        break;
    }
}

} // namespace

// Ranges follow one another, and the number subtracted is where the range begins; the numerals
// subtract one less because they count from 1. Index 14 is a filled 5, index 27 the Roman VIII.
// Adding a sign to one group means shifting each later bound and offset, and it also changes the
// ink of what follows, since that comes from the running index. From 73 on, each index gives the
// pilcrow.
TLibraryPicture DrawCharacter(int index)
{
    TPixelCanvas c(32, 32);
    const std::uint8_t ink = CycleInk(index);
    if (index < 10)
        CircledNumber(c, index + 1, ink, false);
    else if (index < 20)
        CircledNumber(c, index - 9, ink, true);
    else if (index < 32)
        RomanNumeral(c, index - 19, ink);
    else if (index < 36)
        Currency(c, index - 32, ink);
    else if (index < 41)
        Units(c, index - 36, ink);
    else if (index < 45)
        Marks(c, index - 41, ink);
    else if (index < 59)
        Mathematics(c, index - 45, ink);
    else if (index < 63)
        Suit(c, index - 59, ink);
    else
        Other(c, index - 63, ink);
    return Still(std::move(c), "character");
}
