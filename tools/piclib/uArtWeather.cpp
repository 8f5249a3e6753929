// Weather symbols and festive things: lanterns, firecrackers, gifts, cakes and the like.
#include "uLibraryArt.h"

#include <cmath>

namespace {

// Spaces the rays evenly from the top, each starting 3 pixels outside the disc and ending 9
// outside it. The picture therefore needs about r + 10 pixels of room on each side.
void Sun(TPixelCanvas &c, double cx, double cy, double r, std::uint8_t ink, int rays = 8)
{
    c.FillCircle(cx, cy, r, ink);
    for (int k = 0; k < rays; ++k) {
        double cosT = 1, sinT = 0;
        CosSin(k * 360.0 / rays, cosT, sinT);
        c.Line(cx + (r + 3) * sinT, cy - (r + 3) * cosT, cx + (r + 9) * sinT, cy - (r + 9) * cosT, 2.5, ink);
    }
}

// The crescent is what remains after a second disc in the background ink covers the upper right.
// That disc reaches 1.4 r to the right of the centre and 1.2 r above it, and wipes out what is
// already there, so draw the moon before its neighbours.
void Moon(TPixelCanvas &c, double cx, double cy, double r, std::uint8_t ink, std::uint8_t back = Black)
{
    c.FillCircle(cx, cy, r, ink);
    c.FillCircle(cx + r * 0.55, cy - r * 0.35, r * 0.85, back);
}

// Three discs make the bumps, and the rectangle fills the gaps between them down to a flat base at
// cy + 9 s. The whole reaches from cx - 16 s to cx + 18 s, so a scale of 1.6 around x = 31 covers
// about 5 to 60. The rectangle takes whole pixels, and the extra column makes up for the width cut
// off by the cast.
void Cloud(TPixelCanvas &c, double cx, double cy, double s, std::uint8_t ink)
{
    c.FillCircle(cx - 9 * s, cy + 2 * s, 7 * s, ink);
    c.FillCircle(cx + 1 * s, cy - 4 * s, 10 * s, ink);
    c.FillCircle(cx + 11 * s, cy + 2 * s, 7 * s, ink);
    c.FillRect(static_cast<int>(cx - 9 * s), static_cast<int>(cy + 2 * s), static_cast<int>(20 * s) + 1,
               static_cast<int>(7 * s), ink);
}

void Drops(TPixelCanvas &c, int count, int top, std::uint8_t ink)
{
    for (int k = 0; k < count; ++k) {
        // Spreads the drops from x = 14 to 50, so three of them fall at 14, 32 and 50. A single
        // drop is placed in the middle, which also avoids dividing by zero.
        const double x = count == 1 ? 32 : 14 + k * 36.0 / (count - 1);
        const double y = top + (k % 2) * 6;
        c.Line(x + 2, y, x - 1, y + 7, 2.5, ink);
    }
}

void Flake(TPixelCanvas &c, double cx, double cy, double r, std::uint8_t ink, double thickness = 1.5)
{
    for (int k = 0; k < 3; ++k) {
        double cosT = 1, sinT = 0;
        CosSin(k * 60.0, cosT, sinT);
        c.Line(cx - r * sinT, cy - r * cosT, cx + r * sinT, cy + r * cosT, thickness, ink);
    }
}

// The point (x, y) is not a corner of the shape but its reference: the bolt reaches from x - 4 to
// x + 10 and 26 pixels down from y.
void Bolt(TPixelCanvas &c, double x, double y, std::uint8_t ink)
{
    c.FillPolygon({{x + 6, y}, {x - 4, y + 14}, {x + 2, y + 14}, {x - 3, y + 26}, {x + 10, y + 9}, {x + 4, y + 9}, {x + 9, y}},
                  ink);
}

void Thermometer(TPixelCanvas &c, std::uint8_t level, int height)
{
    c.FillEllipse(32, 8, 6, 6, White);
    c.FillRect(26, 8, 13, 40, White);
    c.FillCircle(32, 51, 10, White);
    // The column grows upwards from y = 48, where it runs into the bulb. A height of 34 ends at y
    // = 14, level with the topmost mark, and a height of 8 at y = 40.
    c.FillRect(29, 48 - height, 7, height, level);
    c.FillCircle(32, 51, 7, level);
    for (int y = 14; y < 44; y += 6)
        c.FillRect(41, y, 5, 1, White);
}

void Umbrella(TPixelCanvas &c, std::uint8_t ink)
{
    // An inner radius of 0 turns the upper half of the ring into a solid dome. The black discs
    // then bite the scallops out of its lower edge, and the stick must come after them because the
    // middle disc would cut through it.
    c.Ring(32, 30, 26, 0, ink, 270, 450);
    for (int k = 0; k < 3; ++k)
        c.FillCircle(15 + k * 17, 31, 8.5, Black);
    c.FillRect(31, 22, 3, 28, White);
    c.Ring(27, 50, 5.5, 2.5, White, 90, 270);
}

} // namespace

// Later shapes cover earlier ones, so the order of calls within a case decides what lies in front.
// The drawings also count on a black ground, as several shapes are cut out with Black.
TLibraryPicture DrawWeather(int index)
{
    TPixelCanvas c(64, 64);
    switch (index) {
    case 0: Sun(c, 32, 32, 13, Yellow); break;
    case 1: Sun(c, 32, 32, 13, Orange, 12); break;
    case 2: Sun(c, 32, 32, 15, Red, 16); break;
    case 3: Moon(c, 30, 34, 22, Yellow); break;
    case 4: Moon(c, 30, 34, 22, White); break;
    case 5: Cloud(c, 31, 32, 1.6, White); break;
    case 6: Cloud(c, 31, 32, 1.6, Sky); break;
    case 7:
        Cloud(c, 38, 22, 1.0, Grey);
        Cloud(c, 27, 38, 1.3, White);
        break;
    case 8:
        Sun(c, 22, 22, 10, Yellow);
        Cloud(c, 36, 40, 1.2, White);
        break;
    case 9:
        // The moon goes first, because its covering disc reaches into the area of the cloud and
        // would cut a piece out of it.
        Moon(c, 22, 22, 14, Yellow);
        Cloud(c, 36, 40, 1.2, White);
        break;
    case 10:
        Cloud(c, 31, 22, 1.3, White);
        Drops(c, 3, 40, Sky);
        break;
    case 11:
        Cloud(c, 31, 22, 1.3, Grey);
        Drops(c, 6, 40, Blue);
        break;
    case 12:
        Sun(c, 44, 16, 8, Yellow);
        Cloud(c, 28, 26, 1.2, White);
        Drops(c, 4, 42, Sky);
        break;
    case 13:
        Cloud(c, 31, 22, 1.3, White);
        for (int k = 0; k < 3; ++k)
            Flake(c, 16 + k * 16, 46 + (k % 2) * 6, 5, White);
        break;
    case 14:
        Cloud(c, 31, 22, 1.3, White);
        Drops(c, 2, 40, Sky);
        Flake(c, 32, 48, 5, White);
        break;
    case 15:
        Cloud(c, 31, 22, 1.3, Grey);
        Bolt(c, 28, 34, Yellow);
        break;
    case 16:
        Cloud(c, 31, 20, 1.3, Grey);
        Bolt(c, 28, 32, Yellow);
        Drops(c, 2, 40, Sky);
        break;
    case 17:
        for (int y = 12; y < 56; y += 8)
            c.Line(6 + (y / 8 % 2) * 6, y, 58 - (y / 8 % 2) * 6, y, 3, Grey);
        break;
    case 18:
        c.Polyline({{4, 20}, {40, 20}}, 3, Cyan);
        c.Ring(40, 14, 6, 3.5, Cyan, 0, 200);
        c.Polyline({{4, 32}, {52, 32}}, 3, Cyan);
        c.Polyline({{4, 44}, {34, 44}}, 3, Cyan);
        // Angle 360 is the top of the ring, where the line above ends, and 540 is its bottom. The
        // curl thus starts a little before the line's end and turns downwards.
        c.Ring(34, 50, 6, 3.5, Cyan, 330, 540);
        break;
    case 19: {
        const std::uint8_t bands[] = {Red, Orange, Yellow, Green, Blue, Magenta};
        // The inner radius of each band is the outer radius of the next, so the six arcs touch
        // without gaps.
        for (int k = 0; k < 6; ++k)
            c.Ring(32, 48, 30 - 3.5 * k, 26.5 - 3.5 * k, bands[k], 270, 450);
        break;
    }
    case 20: Flake(c, 32, 32, 26, White, 3); break;
    case 21:
        Flake(c, 32, 32, 26, Cyan, 3);
        // The thin black flake on top splits the inner part of the cyan arms lengthwise.
        Flake(c, 32, 32, 12, Black, 1);
        break;
    case 22: Thermometer(c, Red, 34); break;
    case 23: Thermometer(c, Blue, 8); break;
    case 24: Umbrella(c, Red); break;
    case 25: Umbrella(c, Blue); break;
    case 26:
        Cloud(c, 31, 22, 1.3, White);
        for (int k = 0; k < 5; ++k)
            c.FillCircle(14 + k * 9, 44 + (k % 2) * 7, 3, White);
        break;
    case 27:
    case 28: {
        const std::uint8_t ink = index == 27 ? Yellow : Red;
        Sun(c, 32, 44, 14, ink);
        // Wipes out the lower half of the sun and its rays, so this has to come after the sun and
        // before the horizon and the reflections. Those shrink by 5 pixels at both ends with each
        // step, from 32 wide to 22 and 12.
        c.FillRect(0, 44, 64, 20, Black);
        c.FillRect(0, 45, 64, 2, Orange);
        for (int y = 50; y < 64; y += 5)
            c.FillRect(16 + (y - 50), y, 32 - 2 * (y - 50), 2, ink);
        break;
    }
    case 29:
        // The left end moves in by 3 and the right end by 5 a step, so the funnel leans left and
        // closes at x = 26 in the seventh line.
        for (int k = 0; k < 7; ++k)
            c.Line(8 + k * 3, 8 + k * 7, 56 - k * 5, 8 + k * 7, 3, Grey);
        break;
    case 30:
        Moon(c, 40, 34, 18, Yellow);
        for (const auto &[x, y] : std::vector<std::array<double, 2>>{{10, 10}, {20, 44}, {52, 8}, {12, 28}})
            c.FillPolygon(Star(x, y, 5, 5, 2), White);
        break;
    case 31:
        Cloud(c, 31, 22, 1.3, White);
        for (int k = 0; k < 8; ++k)
            c.FillRect(12 + k * 6, 42 + (k % 3) * 5, 2, 2, Sky);
        break;
    default:
        Sun(c, 20, 20, 10, Yellow);
        c.Polyline({{20, 42}, {58, 42}}, 3, Cyan);
        c.Polyline({{30, 52}, {58, 52}}, 3, Cyan);
        break;
    }
    return Still(std::move(c), "weather");
}

namespace {

void Lantern(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillRect(28, 2, 8, 4, Yellow);
    c.FillEllipse(32, 28, 22, 19, ink);
    c.FillRect(24, 8, 16, 3, Yellow);
    c.FillRect(24, 45, 16, 3, Yellow);
    // Each rib goes from half its offset at the top to the full offset in the middle and back,
    // which makes the body look round.
    for (int x = -12; x <= 12; x += 8) {
        c.Line(32 + x * 0.5, 10, 32 + x, 28, 1, Yellow);
        c.Line(32 + x, 28, 32 + x * 0.5, 46, 1, Yellow);
    }
    for (int x = 27; x <= 37; x += 2)
        c.FillRect(x, 48, 1, 14, Yellow);
}

// The picture depends on the seed and on the order of the draws. Adding, dropping or moving a call
// to Below changes the fireworks that existing seeds give.
void Firework(TPixelCanvas &c, std::uint32_t seed, std::uint8_t ink)
{
    TSeeded random(seed);
    const int rays = 10 + random.Below(8);
    for (int k = 0; k < rays; ++k) {
        double cosT = 1, sinT = 0;
        CosSin(k * 360.0 / rays + random.Below(10), cosT, sinT);
        const double length = 18 + random.Below(10);
        // The second draw happens only when the first gives 0, so the ink of one ray also affects
        // the numbers the following rays get.
        const std::uint8_t ray = random.Below(3) == 0 ? CycleInk(random.Below(7)) : ink;
        c.Line(32 + 6 * sinT, 32 - 6 * cosT, 32 + length * sinT, 32 - length * cosT, 1.5, ray);
        c.FillCircle(32 + (length + 2) * sinT, 32 - (length + 2) * cosT, 1.6, ray);
    }
    c.FillCircle(32, 32, 3, White);
}

void Gift(TPixelCanvas &c, std::uint8_t ink, std::uint8_t ribbon)
{
    c.FillRect(10, 26, 44, 34, ink);
    c.FillRect(7, 18, 50, 9, ink);
    // The ribbon comes after box and lid, because it has to run across both.
    c.FillRect(29, 18, 6, 42, ribbon);
    c.FillRect(7, 21, 50, 3, ribbon);
    c.Ring(24, 12, 8, 4, ribbon);
    c.Ring(40, 12, 8, 4, ribbon);
}

// Everything hangs from the centre and radius: the body reaches 1.2 r up and down, and knot and
// string add 16 pixels below. With r = 16 at y = 24 that spans about 5 to 59.
void Balloon(TPixelCanvas &c, double cx, double cy, double r, std::uint8_t ink)
{
    c.FillEllipse(cx, cy, r, r * 1.2, ink);
    c.FillPolygon({{cx, cy + r * 1.15}, {cx - 3, cy + r * 1.2 + 4}, {cx + 3, cy + r * 1.2 + 4}}, ink);
    c.Polyline({{cx, cy + r * 1.2 + 4}, {cx - 3, cy + r * 1.2 + 10}, {cx + 2, cy + r * 1.2 + 16}}, 1, White);
    c.FillEllipse(cx - r * 0.4, cy - r * 0.5, r * 0.18, r * 0.3, White);
}

void Tree(TPixelCanvas &c, std::uint8_t ink, std::uint8_t baubles)
{
    // Each tier starts 12 pixels lower and is 3 wider on both sides, overlapping the one above.
    // The last one ends at y = 52, exactly where the trunk begins.
    for (int k = 0; k < 3; ++k)
        c.FillPolygon({{32, 4.0 + k * 12}, {52.0 + k * 3, 26.0 + k * 13}, {12.0 - k * 3, 26.0 + k * 13}}, ink);
    c.FillRect(28, 52, 8, 10, Brown);
    c.FillPolygon(Star(32, 5, 5, 5, 2), Yellow);
    const double spots[][2] = {{27, 20}, {38, 30}, {22, 36}, {42, 44}, {30, 46}, {18, 48}};
    for (const auto &s : spots)
        c.FillCircle(s[0], s[1], 2.2, baubles);
}

void Bell(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillPolygon({{22, 16}, {42, 16}, {46, 40}, {54, 48}, {10, 48}, {18, 40}}, ink);
    c.FillCircle(32, 16, 10, ink);
    c.FillCircle(32, 52, 5, ink);
    c.Ring(32, 6, 4, 2, ink);
}

void Candle(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillRect(24, 24, 16, 36, ink);
    c.FillRect(31, 18, 2, 6, White);
    c.FillEllipse(32, 12, 4, 8, Orange);
    c.FillEllipse(32, 14, 2, 4, Yellow);
}

void Cake(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillRect(8, 36, 48, 22, ink);
    c.FillRect(12, 24, 40, 12, White);
    // The discs sit on the border of the two tiers. Their upper halves merge with the white tier,
    // and the lower halves show as icing running down.
    for (int x = 12; x < 52; x += 6)
        c.FillCircle(x + 3, 36, 3, White);
    for (int x : {20, 32, 44}) {
        c.FillRect(x - 1, 14, 3, 10, Yellow);
        c.FillEllipse(x, 10, 2, 3.5, Orange);
    }
}

void Heart(TPixelCanvas &c, double cx, double cy, double s, std::uint8_t ink)
{
    c.FillCircle(cx - 5 * s, cy - 3 * s, 5.5 * s, ink);
    c.FillCircle(cx + 5 * s, cy - 3 * s, 5.5 * s, ink);
    c.FillPolygon({{cx - 10.3 * s, cy - 1 * s}, {cx + 10.3 * s, cy - 1 * s}, {cx, cy + 11 * s}}, ink);
}

// Paints from back to front, so that the head lies over the body and the scarf over both.
void Snowman(TPixelCanvas &c, std::uint8_t scarf)
{
    c.FillCircle(32, 44, 16, White);
    c.FillCircle(32, 20, 11, White);
    c.FillRect(22, 6, 20, 4, Grey);
    c.FillRect(25, 0, 14, 7, Grey);
    c.FillCircle(28, 18, 1.5, Black);
    c.FillCircle(36, 18, 1.5, Black);
    c.FillPolygon({{32, 21}, {40, 23}, {32, 24}}, Orange);
    c.FillRect(21, 30, 22, 4, scarf);
    c.FillRect(36, 30, 5, 12, scarf);
}

void PartyHat(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillPolygon({{32, 6}, {50, 56}, {14, 56}}, ink);
    for (int k = 0; k < 3; ++k)
        c.Line(24 - k * 2, 22.0 + k * 12, 40 + k * 2, 30.0 + k * 12, 3, Yellow);
    c.FillCircle(32, 6, 5, White);
    c.FillRect(12, 56, 40, 4, White);
}

void Bow(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillPolygon({{32, 28}, {6, 12}, {6, 44}}, ink);
    c.FillPolygon({{32, 28}, {58, 12}, {58, 44}}, ink);
    c.FillPolygon({{28, 32}, {18, 58}, {26, 56}, {32, 36}}, ink);
    c.FillPolygon({{36, 32}, {46, 58}, {38, 56}, {32, 36}}, ink);
    // The knot comes last to hide the point where the two wings and the ribbon ends meet.
    c.FillCircle(32, 28, 6, White);
}

void Firecracker(TPixelCanvas &c, std::uint8_t ink)
{
    for (int k = 0; k < 3; ++k) {
        // The middle cracker hangs 6 pixels lower, and its yellow cap and fuse need the same shift
        // to stay attached.
        const double x = 18 + k * 12;
        c.FillRect(static_cast<int>(x) - 4, 22 + (k % 2) * 6, 9, 30, ink);
        c.FillRect(static_cast<int>(x) - 4, 22 + (k % 2) * 6, 9, 3, Yellow);
        c.Line(x, 22.0 + (k % 2) * 6, x + 3, 14.0 + (k % 2) * 6, 1, White);
    }
    Flake(c, 50, 10, 5, Yellow, 1);
}

} // namespace

// Indices 0 to 69 are fourteen motifs in five inks each: index 17 is motif 3, a gift, in Green
// with a Cyan ribbon. From 70 on there are further fireworks, with seeds apart from those of motif
// 2.
TLibraryPicture DrawFestive(int index)
{
    TPixelCanvas c(64, 64);
    static const std::uint8_t inks[5] = {Red, Yellow, Green, Magenta, Cyan};
    if (index >= 70) {
        Firework(c, static_cast<std::uint32_t>(7000 + index), CycleInk(index));
        return Still(std::move(c), "festival");
    }
    const int motif = index / 5;
    const std::uint8_t ink = inks[index % 5];
    // Two places on in a list of five different inks, so it never equals the main ink.
    const std::uint8_t other = inks[(index + 2) % 5];
    switch (motif) {
    // The fittings and ribs are yellow and would disappear on a yellow body, so that one turns
    // orange.
    case 0: Lantern(c, ink == Yellow ? Orange : ink); break;
    case 1: Firecracker(c, ink); break;
    case 2: Firework(c, static_cast<std::uint32_t>(100 + index), ink); break;
    case 3: Gift(c, ink, other); break;
    case 4: Balloon(c, 32, 24, 16, ink); break;
    case 5:
        Balloon(c, 18, 24, 10, ink);
        Balloon(c, 46, 24, 10, other);
        // Offsets 0, 2 and 4 give the three balloons different inks.
        Balloon(c, 32, 16, 10, inks[(index + 4) % 5]);
        break;
    case 6: Tree(c, ink == Green ? Green : DarkGreen, ink == Green ? Red : ink); break;
    case 7: Bell(c, ink); break;
    case 8: Candle(c, ink); break;
    case 9: Cake(c, ink); break;
    case 10:
        Heart(c, 24, 26, 1.3, ink);
        Heart(c, 42, 36, 1.2, other);
        break;
    case 11: Snowman(c, ink); break;
    case 12: PartyHat(c, ink); break;
    default: Bow(c, ink); break;
    }
    return Still(std::move(c), "festival");
}
