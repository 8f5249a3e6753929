// Traffic signs.
#include "uLibraryArt.h"

#include <string>

namespace {

// Paints the rim first and the face over it, so a band 6 pixels wide stays visible between radius
// 24 and 30. When both inks are equal the second disc also takes radius 30, which gives a plain
// disc without a border.
void RoundSign(TPixelCanvas &c, std::uint8_t face, std::uint8_t rim)
{
    c.FillCircle(32, 32, 30, rim);
    c.FillCircle(32, 32, rim == face ? 30 : 24, face);
}

// Call it after the symbol, since the slash has to cross it. Its ends lie about 27 pixels from the
// centre, inside the rim band, so it joins the rim.
void Prohibited(TPixelCanvas &c) { c.Line(13, 13, 51, 51, 5, Red); }

// Tip is both the foremost point and the centre of the turn, so it stays where the caller puts it.
// The head reaches 1.1 times size behind it.
void ArrowHead(TPixelCanvas &c, TPoint tip, double degrees, double size, std::uint8_t ink)
{
    // Pointing up when Degrees is 0, turned clockwise.
    c.FillPolygon(Turned({{tip.X, tip.Y}, {tip.X - size, tip.Y + size * 1.1}, {tip.X + size, tip.Y + size * 1.1}},
                         tip.X, tip.Y, degrees),
                  ink);
}

void TurnArrow(TPixelCanvas &c, bool left, std::uint8_t ink)
{
    // The shaft stops where the head begins: with size 10 the head is 11 deep, so a tip at 8 has
    // its base at 19, and a tip at 56 has it at 45.
    const double side = left ? 19 : 45;
    c.Polyline({{32, 52}, {32, 30}, {side, 30}}, 7, ink);
    ArrowHead(c, {left ? 8.0 : 56.0, 30}, left ? 270 : 90, 10, ink);
}

// A lit value outside 0 to 2 matches no lamp and leaves the three of them dark.
void TrafficLight(TPixelCanvas &c, int lit)
{
    c.FillRect(20, 1, 24, 62, Grey);
    const std::uint8_t on[3] = {Red, Yellow, Green};
    const std::uint8_t off[3] = {DarkRed, Brown, DarkGreen};
    for (int i = 0; i < 3; ++i)
        c.FillCircle(32, 12 + 20 * i, 8, i == lit ? on[i] : off[i]);
}

} // namespace

TLibraryPicture DrawTrafficSign(int index)
{
    TPixelCanvas c(64, 64);
    switch (index) {
    case 0: // stop
        // The half step of 22.5 degrees puts a flat side on top, and the larger white octagon
        // remains as the border.
        c.FillPolygon(RegularPolygon(32, 32, 8, 31, 22.5), White);
        c.FillPolygon(RegularPolygon(32, 32, 8, 28, 22.5), Red);
        CentredText(c, 25, "STOP", White, 2);
        break;
    case 1: // give way
        c.FillPolygon({{3, 7}, {61, 7}, {32, 59}}, Red);
        c.FillPolygon({{13, 13}, {51, 13}, {32, 47}}, White);
        break;
    case 2: // no entry
        c.FillCircle(32, 32, 30, Red);
        c.FillRect(12, 27, 40, 10, White);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: { // speed limits
        static const char *limits[] = {"20", "30", "40", "60", "80"};
        RoundSign(c, White, Red);
        CentredText(c, 22, limits[index - 3], Black, 3);
        break;
    }
    case 8: // no parking
        RoundSign(c, Blue, Red);
        Prohibited(c);
        break;
    case 9: // parking
        c.FillRect(4, 4, 56, 56, Blue);
        CentredText(c, 15, "P", White, 5);
        break;
    case 10: // danger
        c.FillPolygon({{32, 3}, {62, 57}, {2, 57}}, Red);
        c.FillPolygon({{32, 14}, {52, 51}, {12, 51}}, White);
        CentredText(c, 24, "!", Black, 3);
        break;
    case 11: // keep right
        RoundSign(c, Blue, Blue);
        c.Line(20, 20, 40, 40, 7, White);
        ArrowHead(c, {46, 46}, 135, 10, White);
        break;
    case 12:
    case 13: // turn left or right only
        RoundSign(c, Blue, Blue);
        TurnArrow(c, index == 12, White);
        break;
    case 14: // straight on only
        RoundSign(c, Blue, Blue);
        c.Line(32, 53, 32, 22, 7, White);
        ArrowHead(c, {32, 9}, 0, 11, White);
        break;
    case 15: // roundabout
        RoundSign(c, Blue, Blue);
        for (int k = 0; k < 3; ++k) {
            c.Ring(32, 32, 18, 12, White, k * 120 + 10, k * 120 + 95);
            double cosT = 1, sinT = 0;
            // The tip sits on the middle radius of the ring, 15, moved 6 further along the
            // tangent. The heading is the arc's end angle plus 90, so the arc ending at 95 gets a
            // head turned to 185.
            CosSin(k * 120 + 95, cosT, sinT);
            ArrowHead(c, {32 + 15 * sinT + 6 * cosT, 32 - 15 * cosT + 6 * sinT}, k * 120 + 185, 6, White);
        }
        break;
    case 16: // no u-turn
        RoundSign(c, White, Red);
        // From 270 through 360 to 450 is the upper half of the ring. Its two ends, 5 pixels wide,
        // continue into the two bars below.
        c.Ring(32, 28, 12, 7, Black, 270, 450);
        c.FillRect(39, 28, 5, 18, Black);
        c.FillRect(20, 28, 5, 10, Black);
        ArrowHead(c, {22.5, 48}, 180, 8, Black);
        Prohibited(c);
        break;
    case 17:
    case 18: // no left or right turn
        RoundSign(c, White, Red);
        TurnArrow(c, index == 17, Black);
        Prohibited(c);
        break;
    case 19: // hospital
        c.FillRect(4, 4, 56, 56, Blue);
        CentredText(c, 15, "H", White, 5);
        break;
    default: // traffic lights showing red, amber, green
        TrafficLight(c, index - 20);
        break;
    }
    return Still(std::move(c), "traffic sign");
}
