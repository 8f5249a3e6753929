// Logos of shops and services: open and closed, sale and new, the marks of taxis, bars,
// banks and hotels, and the recycling mark.
#include "uArtPictograms.h"
#include "uLibraryArt.h"

#include <cmath>
#include <string>

namespace {

// A word in a frame, or cut out of a filled box, on a canvas as wide as the word needs.
TPixelCanvas WordBadge(const std::string &word, std::uint8_t ink, bool filled)
{
    // The word at scale 2 gets 6 pixels on either side, but the badge is at least 64 wide, so
    // short words share one size.
    const int width = std::max(64, TPixelCanvas::TextWidth(word, 2) + 12);
    TPixelCanvas c(width, 32);
    if (filled) {
        c.FillRoundedRect(1, 1, width - 2, 30, 1, ink);
    } else {
        c.Frame(1, 1, width - 2, 30, 2, ink);
    }
    // Letters 7 rows high take 14 at scale 2, so a top of 9 leaves 9 rows above and below. A
    // filled badge shows the word in black on its ink.
    CentredText(c, 9, word, filled ? Black : ink, 2);
    return c;
}

// A starburst with a word in its middle.
TPixelCanvas Burst(const std::string &word, const std::string &below, std::uint8_t ink)
{
    TPixelCanvas c(64, 64);
    c.FillPolygon(Star(32, 32, 16, 31, 25), ink);
    // A single line of 14 rows starts at 25 to sit around row 32. Two lines take 14 + 3 + 7 = 24
    // rows, so the block starts at 19 and ends at 43.
    const int top = below.empty() ? 25 : 19;
    CentredText(c, top, word, Black, 2);
    if (!below.empty())
        CentredText(c, top + 17, below, Black, 1);
    return c;
}

// A pictogram of 32 x 32 beside a word.
TPixelCanvas PictogramAndWord(TPictogram kind, const std::string &word, std::uint8_t ink)
{
    // Words of up to three letters, such as HOT, are drawn at double size; WIFI or HOTEL drop to
    // scale 1 to keep the logo short.
    const int scale = word.size() > 3 ? 1 : 2;
    TPixelCanvas c(34 + TPixelCanvas::TextWidth(word, scale) + 4, 32);
    // The 32 units shrink to 28 pixels, columns 1 to 29, which leaves a gap before the word at
    // column 34.
    DrawPictogram(TArtPen(c, 1, 2, 28.0 / 32), kind, ink, Black);
    // The product is taken before the division, so scale 1 gives 16 - 3 = 13 and scale 2 gives 16
    // - 7 = 9, both centring the letters.
    c.Text(34, 16 - 7 * scale / 2, word, ink, scale);
    return c;
}

TPixelCanvas Crown()
{
    TPixelCanvas c(64, 48);
    c.FillPolygon({{14, 20}, {14, 4}, {23, 12}, {32, 2}, {41, 12}, {50, 4}, {50, 20}}, Yellow);
    // A ball sits on each peak of the polygon, whose middle one is 2 rows higher. Comparing with
    // 32 is exact because the loop takes its values from literals.
    for (const double x : {14.0, 32.0, 50.0})
        c.FillCircle(x, x == 32 ? 2 : 4, 2.5, Yellow);
    c.FillCircle(32, 14, 2.5, Red);
    CentredText(c, 26, "VIP", Yellow, 2);
    return c;
}

TPixelCanvas Bank()
{
    TPixelCanvas c(64, 64);
    c.FillPolygon({{32, 2}, {58, 16}, {6, 16}}, Yellow);
    for (int k = 0; k < 5; ++k)
        c.FillRect(10 + k * 10, 18, 4, 20, Yellow);
    c.FillRect(6, 38, 52, 4, Yellow);
    CentredText(c, 48, "BANK", Yellow, 2);
    return c;
}

TPixelCanvas RoundWord(const std::string &word, std::uint8_t ink, bool filled)
{
    TPixelCanvas c(48, 48);
    if (filled)
        c.FillCircle(24, 24, 23, ink);
    else
        c.Ring(24, 24, 23, 20, ink);
    CentredText(c, 17, word, filled ? White : ink, 2);
    return c;
}

TPixelCanvas Bar()
{
    TPixelCanvas c(64, 32);
    c.FillPolygon({{3, 4}, {23, 4}, {13, 16}}, Magenta);
    c.FillRect(12, 16, 2, 10, Magenta);
    c.FillRect(7, 26, 12, 2, Magenta);
    c.FillCircle(20, 5, 2.5, Yellow);
    c.Text(26, 9, "BAR", Magenta, 2);
    return c;
}

TPixelCanvas Taxi()
{
    TPixelCanvas c(64, 32);
    c.FillRoundedRect(1, 1, 62, 30, 1, Yellow);
    CentredText(c, 5, "TAXI", Black, 2);
    // The column decides x and the parity of n the row, so 18 squares of 3 pixels alternate
    // between rows 25 and 22 and form a chequered band from 5 to 59.
    for (int x = 5, n = 0; x < 59; x += 3, ++n)
        c.FillRect(x, n % 2 ? 22 : 25, 3, 3, Black);
    return c;
}

TPixelCanvas Shop()
{
    TPixelCanvas c(64, 32);
    c.FillRect(3, 11, 20, 18, Orange);
    // Angles run clockwise from the top, so 270 to 450 is the upper half: the handle of the bag.
    c.Ring(13, 11, 6, 4, Orange, 270, 450);
    c.Text(28, 9, "SHOP", Orange, 1);
    c.Text(28, 18, "OPEN", Green, 1);
    return c;
}

TPixelCanvas Microphone()
{
    TPixelCanvas c(64, 32);
    c.FillEllipse(12, 9, 6, 7, Cyan);
    c.Ring(12, 13, 9, 7.5, Cyan, 90, 270);
    c.FillRect(11, 22, 3, 7, Cyan);
    c.FillRect(6, 28, 13, 2, Cyan);
    c.Text(26, 9, "KTV", Magenta, 2);
    return c;
}

TPixelCanvas Recycling()
{
    TPixelCanvas c(48, 48);
    // Three arrows chasing one another along the sides of a triangle.
    const TPoint corners[3] = {{24, 5}, {43, 39}, {5, 39}};
    for (int k = 0; k < 3; ++k) {
        const TPoint a = corners[k];
        // The remainder leads the third arrow back to the first corner and closes the triangle.
        const TPoint b = corners[(k + 1) % 3];
        const auto along = [&](double t) { return TPoint{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)}; };
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        // The unit vector at right angles to the side. For the bottom side, from (43, 39) to (5,
        // 39), it is (0, -1), so the arrowhead's base runs from y 33 to 45.
        const TPoint across{-(b.Y - a.Y) / length, (b.X - a.X) / length};
        // The shaft covers 12 to 62 per cent of the side and the head ends at 86, which leaves
        // gaps at the corners so that the three arrows stay apart.
        const TPoint from = along(0.12), to = along(0.62), tip = along(0.86);
        c.Line(from.X, from.Y, to.X, to.Y, 5, Green);
        c.FillPolygon({tip, {to.X + 6 * across.X, to.Y + 6 * across.Y}, {to.X - 6 * across.X, to.Y - 6 * across.Y}},
                      Green);
    }
    return c;
}

TPixelCanvas NumberOne()
{
    TPixelCanvas c(64, 48);
    // A laurel: leaves along two arcs under and beside the words.
    for (int k = 0; k < 5; ++k) {
        // Angles 200 to 300 in steps of 25, clockwise from the top, climb the left side from near
        // the bottom.
        const double angle = 200 + k * 25.0;
        double cosT = 1, sinT = 0;
        CosSin(angle, cosT, sinT);
        const std::vector<TPoint> leaf{{0, -4.5}, {2.2, 0}, {0, 4.5}, {-2.2, 0}};
        const TPoint left{32 + 25 * sinT, 26 - 20 * cosT};
        // The leaf is turned about its own middle at the origin first and moved afterwards; the
        // other order would swing it away from its place.
        c.FillPolygon(Moved(Turned(leaf, 0, 0, angle + 90), left.X, left.Y), Green);
        // The right half mirrors the left about x = 32: the position becomes 64 - x and the turn
        // changes sign.
        c.FillPolygon(Moved(Turned(leaf, 0, 0, -angle - 90), 64 - left.X, left.Y), Green);
    }
    CentredText(c, 17, "NO.1", Yellow, 2);
    return c;
}

TPixelCanvas Rosette()
{
    TPixelCanvas c(48, 64);
    c.FillPolygon({{14, 30}, {22, 30}, {18, 62}, {14, 56}, {10, 62}}, Blue);
    c.FillPolygon({{26, 30}, {34, 30}, {38, 62}, {34, 56}, {30, 62}}, Blue);
    // The star covers the tops of the ribbons, which start at row 30, so it has to be painted
    // after them.
    c.FillPolygon(Star(24, 24, 18, 23, 19), Red);
    c.FillCircle(24, 24, 16, Yellow);
    CentredText(c, 21, "BEST", Red, 1);
    return c;
}

TPixelCanvas Logo(int index)
{
    switch (index) {
    case 0: return WordBadge("OPEN", Green, false);
    case 1: return WordBadge("CLOSED", Red, false);
    case 2: return Burst("SALE", "", Red);
    case 3: return Burst("NEW", "", Yellow);
    case 4: return PictogramAndWord(TPictogram::Flame, "HOT", Red);
    case 5: return Crown();
    case 6: return RoundWord("24H", Cyan, false);
    case 7: return WordBadge("ATM", Blue, true);
    case 8: return WordBadge("FREE", Green, true);
    case 9: return PictogramAndWord(TPictogram::Wireless, "WIFI", Cyan);
    case 10: return Taxi();
    case 11: return Bar();
    case 12: return PictogramAndWord(TPictogram::Cup, "CAFE", Orange);
    case 13: return PictogramAndWord(TPictogram::Bed, "HOTEL", Sky);
    case 14: return Bank();
    case 15: return Shop();
    case 16: return RoundWord("SOS", Red, true);
    case 17: return Microphone();
    case 18: return Burst("50%", "OFF", Magenta);
    case 19: return Recycling();
    case 20: return PictogramAndWord(TPictogram::Telephone, "TEL", Green);
    case 21: return NumberOne();
    // Takes 22 and any other index without a case, so a new logo needs its own case above.
    default: return Rosette();
    }
}

} // namespace

TLibraryPicture DrawLogo(int index) { return Still(Logo(index), "logo"); }
