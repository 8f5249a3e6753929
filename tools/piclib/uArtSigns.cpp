// Traffic signs and pictograms.
#include "uLibraryArt.h"

#include <string>

namespace {

void CentredText(TPixelCanvas &c, int y, const std::string &text, std::uint8_t ink, int scale)
{
    c.Text((c.Width() - TPixelCanvas::TextWidth(text, scale)) / 2, y, text, ink, scale);
}

void RoundSign(TPixelCanvas &c, std::uint8_t face, std::uint8_t rim)
{
    c.FillCircle(32, 32, 30, rim);
    c.FillCircle(32, 32, rim == face ? 30 : 24, face);
}

void Prohibited(TPixelCanvas &c) { c.Line(13, 13, 51, 51, 5, Red); }

void ArrowHead(TPixelCanvas &c, TPoint tip, double degrees, double size, std::uint8_t ink)
{
    // Pointing up when Degrees is 0, turned clockwise.
    c.FillPolygon(Turned({{tip.X, tip.Y}, {tip.X - size, tip.Y + size * 1.1}, {tip.X + size, tip.Y + size * 1.1}},
                         tip.X, tip.Y, degrees),
                  ink);
}

void TurnArrow(TPixelCanvas &c, bool left, std::uint8_t ink)
{
    const double side = left ? 19 : 45;
    c.Polyline({{32, 52}, {32, 30}, {side, 30}}, 7, ink);
    ArrowHead(c, {left ? 8.0 : 56.0, 30}, left ? 270 : 90, 10, ink);
}

void TrafficLight(TPixelCanvas &c, int lit)
{
    c.FillRect(20, 1, 24, 62, Grey);
    const std::uint8_t on[3] = {Red, Yellow, Green};
    const std::uint8_t off[3] = {DarkRed, Brown, DarkGreen};
    for (int i = 0; i < 3; ++i)
        c.FillCircle(32, 12 + 20 * i, 8, i == lit ? on[i] : off[i]);
}

// A pictogram in Ink; Hole is what shows through it (the background, or the box colour).
void Pictogram(TPixelCanvas &c, int kind, std::uint8_t ink, std::uint8_t hole)
{
    switch (kind) {
    case 0: // telephone handset
        c.Ring(16, 19, 13, 8, ink, 235, 485);
        c.FillCircle(6, 23, 4.5, ink);
        c.FillCircle(26, 23, 4.5, ink);
        break;
    case 1: // envelope
        c.FillRect(4, 8, 24, 17, ink);
        c.Polyline({{5, 9}, {16, 18}, {27, 9}}, 1.5, hole);
        break;
    case 2: // house
        c.FillPolygon({{16, 3}, {30, 15}, {2, 15}}, ink);
        c.FillRect(7, 15, 18, 13, ink);
        c.FillRect(14, 20, 5, 8, hole);
        break;
    case 3: // wireless signal
        c.FillCircle(16, 26, 3, ink);
        for (int r = 9; r <= 23; r += 7)
            c.Ring(16, 26, r, r - 3, ink, 315, 405);
        break;
    case 4: // clock
        c.FillCircle(16, 16, 14, ink);
        c.FillCircle(16, 16, 11, hole);
        c.Line(16, 16, 16, 8, 2, ink);
        c.Line(16, 16, 22, 16, 2, ink);
        break;
    case 5: // padlock
        c.Ring(16, 14, 8, 5, ink, 270, 450);
        c.FillRect(8, 11, 3, 4, ink);
        c.FillRect(21, 11, 3, 4, ink);
        c.FillRect(6, 14, 20, 15, ink);
        c.FillCircle(16, 20, 2.2, hole);
        c.FillRect(15, 21, 2, 5, hole);
        break;
    case 6: // key
        c.Ring(9, 16, 7, 3, ink);
        c.FillRect(15, 14, 14, 4, ink);
        c.FillRect(23, 18, 2, 4, ink);
        c.FillRect(27, 18, 2, 6, ink);
        break;
    case 7: // cup with steam
        c.FillRect(5, 13, 16, 14, ink);
        c.Ring(21, 19, 6, 3, ink, 0, 180);
        c.Line(9, 4, 9, 9, 1.5, ink);
        c.Line(13, 3, 13, 9, 1.5, ink);
        c.Line(17, 4, 17, 9, 1.5, ink);
        break;
    case 8: // fork and knife
        for (int x : {6, 9, 12})
            c.FillRect(x, 3, 1, 9, ink);
        c.FillRect(6, 11, 7, 3, ink);
        c.FillRect(8, 13, 3, 16, ink);
        c.FillEllipse(22, 10, 3.5, 8, ink);
        c.FillRect(20, 10, 4, 19, ink);
        break;
    case 9: // car
        c.FillPolygon({{2, 21}, {6, 14}, {10, 8}, {22, 8}, {26, 14}, {30, 16}, {30, 23}, {2, 23}}, ink);
        c.FillPolygon({{9, 14}, {12, 10}, {15, 10}, {15, 14}}, hole);
        c.FillPolygon({{17, 14}, {17, 10}, {21, 10}, {24, 14}}, hole);
        c.FillCircle(9, 24, 3.5, hole);
        c.FillCircle(9, 24, 2.5, ink);
        c.FillCircle(23, 24, 3.5, hole);
        c.FillCircle(23, 24, 2.5, ink);
        break;
    case 10: // bus
        c.FillRect(3, 5, 26, 20, ink);
        for (int x : {5, 13, 21})
            c.FillRect(x, 8, 6, 6, hole);
        c.FillCircle(9, 26, 3.5, ink);
        c.FillCircle(23, 26, 3.5, ink);
        break;
    case 11: // aeroplane
        c.FillEllipse(16, 16, 2.5, 14, ink);
        c.FillPolygon({{16, 11}, {30, 19}, {30, 21}, {16, 17}, {2, 21}, {2, 19}}, ink);
        c.FillPolygon({{16, 25}, {22, 29}, {22, 30}, {16, 29}, {10, 30}, {10, 29}}, ink);
        break;
    case 12: // information
        c.Ring(16, 16, 15, 12.5, ink);
        c.FillCircle(16, 9, 2.2, ink);
        c.FillRect(14, 13, 4, 11, ink);
        break;
    case 13: // question
        c.Ring(16, 16, 15, 12.5, ink);
        CentredText(c, 9, "?", ink, 2);
        break;
    case 14: // power
        c.Ring(16, 17, 12, 9, ink, 40, 320);
        c.FillRect(14, 2, 4, 14, ink);
        break;
    default: // battery
        c.Frame(3, 10, 24, 12, 2, ink);
        c.FillRect(27, 13, 3, 6, ink);
        for (int x : {6, 12, 18})
            c.FillRect(x, 13, 5, 6, ink);
        break;
    }
}

} // namespace

TLibraryPicture DrawTrafficSign(int index)
{
    TPixelCanvas c(64, 64);
    switch (index) {
    case 0: // stop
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
            CosSin(k * 120 + 95, cosT, sinT);
            ArrowHead(c, {32 + 15 * sinT + 6 * cosT, 32 - 15 * cosT + 6 * sinT}, k * 120 + 185, 6, White);
        }
        break;
    case 16: // no u-turn
        RoundSign(c, White, Red);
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
    return Still(std::move(c));
}

TLibraryPicture DrawPictogram(int index)
{
    TPixelCanvas c(32, 32);
    const int kind = index / 10;
    const int variant = index % 10;
    if (variant < 5) {
        Pictogram(c, kind, CycleInk(variant), Black);
    } else {
        const std::uint8_t box = CycleInk(variant - 5);
        c.FillRect(1, 0, 30, 32, box);
        c.FillRect(0, 1, 32, 30, box);
        Pictogram(c, kind, Black, box);
    }
    return Still(std::move(c));
}
