// Stars of several kinds, and flags: national flags of plain design, flags on poles and
// bunting.
#include "uLibraryArt.h"

#include <cmath>

namespace {

// Indices below this are stars and the rest flags. It must match the number of pictures
// StarPicture tells apart, nine cases and the default.
constexpr int kStars = 10;

void OutlinedStar(TPixelCanvas &c, std::uint8_t ink)
{
    std::vector<TPoint> points = Star(32, 34, 5, 29, 12);
    // Repeating the first point gives the outline its closing side.
    points.push_back(points.front());
    c.Polyline(points, 3, ink);
}

void ShootingStar(TPixelCanvas &c)
{
    for (int k = 0; k < 3; ++k)
        c.Line(6 + k * 4, 48 + k * 5, 34, 26 + k * 3, 2, k == 1 ? Yellow : Orange);
    c.FillPolygon(Star(42, 22, 5, 16, 6.5, 15), Yellow);
}

// The canvas is 64 x 64 except for the last picture, a row of 64 x 16, so callers must take the
// size from the result.
TPixelCanvas StarPicture(int index)
{
    TPixelCanvas c(64, 64);
    switch (index) {
    case 0: c.FillPolygon(Star(32, 34, 5, 30, 12), Yellow); break;
    case 1: c.FillPolygon(Star(32, 34, 5, 30, 12), Red); break;
    case 2: OutlinedStar(c, Yellow); break;
    case 3:
        c.FillPolygon(RegularPolygon(32, 32, 3, 28), Cyan);
        // The same triangle turned by half a circle lies over the first, and together they form a
        // six-pointed star.
        c.FillPolygon(RegularPolygon(32, 32, 3, 28, 180), Cyan);
        break;
    case 4: c.FillPolygon(Star(32, 32, 4, 30, 7), White); break;
    case 5: c.FillPolygon(Star(32, 32, 8, 30, 14), Orange); break;
    case 6: ShootingStar(c); break;
    case 7:
        c.FillPolygon(Star(22, 38, 5, 17, 7), Yellow);
        c.FillPolygon(Star(46, 24, 5, 12, 5), White);
        c.FillPolygon(Star(46, 50, 5, 9, 3.6), Cyan);
        break;
    case 8:
        c.FillCircle(32, 32, 30, Red);
        c.FillPolygon(Star(32, 34, 5, 24, 9.5), White);
        break;
    default: {
        TPixelCanvas row(64, 16);
        // A spacing of 12.75 puts the centres from 6.5 to 57.5, so five stars of radius 6.4 just
        // fit into 64 pixels. The fifth is grey, which makes it four out of five.
        for (int k = 0; k < 5; ++k)
            row.FillPolygon(Star(6.5 + k * 12.75, 8.5, 5, 6.4, 2.6), k < 4 ? Yellow : Grey);
        return row;
    }
    }
    return c;
}

// A flag of 60 x 40 at (2, 4) on a canvas of 64 x 48.
constexpr int kFlagX = 2, kFlagY = 4, kFlagW = 60, kFlagH = 40;

// Paints the inks from left to right or from top to bottom. Offsets multiply before dividing, so
// three vertical stripes start at 2, 22 and 42. An empty list paints nothing and never reaches the
// division.
void Stripes(TPixelCanvas &c, bool vertical, std::initializer_list<std::uint8_t> inks)
{
    const int n = static_cast<int>(inks.size());
    int k = 0;
    for (const std::uint8_t ink : inks) {
        if (vertical)
            c.FillRect(kFlagX + k * kFlagW / n, kFlagY, kFlagW / n, kFlagH, ink);
        else
            c.FillRect(kFlagX, kFlagY + k * kFlagH / n, kFlagW, kFlagH / n, ink);
        ++k;
    }
}

void ChinaFlag(TPixelCanvas &c)
{
    c.FillRect(kFlagX, kFlagY, kFlagW, kFlagH, Red);
    // On a grid of 30 x 20 units of two pixels: the large star at (5, 5), the four small
    // ones each turned to point at it.
    const auto at = [](double u, double v) { return TPoint{kFlagX + u * 2, kFlagY + v * 2}; };
    const TPoint big = at(5, 5);
    c.FillPolygon(Star(big.X, big.Y, 5, 6, 2.4), Yellow);
    const double small[4][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    for (const auto &s : small) {
        const TPoint p = at(s[0], s[1]);
        // The arguments are swapped against the usual atan2 order to get an angle clockwise from
        // straight up. The star at (10, 2) lies 10 pixels right of the large one and 6 above it,
        // which gives about -121 degrees, down and to the left.
        const double towards = std::atan2(big.X - p.X, p.Y - big.Y) * 180.0 / 3.14159265358979323846;
        c.FillPolygon(Star(p.X, p.Y, 5, 2.6, 1.1, towards), Yellow);
    }
}

// The pole covers x 4 to 6, so cloth has to start at 7 or further right.
void OnPole(TPixelCanvas &c)
{
    c.FillRect(4, 2, 3, 46, Grey);
    c.FillCircle(5.5, 2, 2.5, Yellow);
}

TPixelCanvas FlagPicture(int index)
{
    TPixelCanvas c(64, 48);
    switch (index) {
    case 0: ChinaFlag(c); break;
    case 1:
        c.FillRect(kFlagX, kFlagY, kFlagW, kFlagH, White);
        c.FillCircle(32, 24, 12, Red);
        break;
    case 2: Stripes(c, true, {Blue, White, Red}); break;
    case 3: Stripes(c, true, {Green, White, Red}); break;
    case 4:
        // The frame lies one pixel outside the flag, so the stripes painted next leave it whole
        // and the black one keeps a visible edge.
        c.Frame(kFlagX - 1, kFlagY - 1, kFlagW + 2, kFlagH + 2, 1, Grey);
        Stripes(c, false, {Black, Red, Yellow});
        break;
    case 5: Stripes(c, false, {White, Blue, Red}); break;
    case 6: { // a red flag waving on its pole
        OnPole(c);
        std::vector<TPoint> edge;
        // The upper edge runs left to right and the lower one back again, so the outline does not
        // cross itself. Both use the same wave, which keeps the cloth 26 pixels high throughout.
        for (int x = 0; x <= 52; x += 4)
            edge.push_back({7.0 + x, 5 + 3 * std::sin(x * 0.16)});
        for (int x = 52; x >= 0; x -= 4)
            edge.push_back({7.0 + x, 31 + 3 * std::sin(x * 0.16)});
        c.FillPolygon(edge, Red);
        break;
    }
    case 7: // chequered
        OnPole(c);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col)
                c.FillRect(8 + col * 6, 4 + row * 6, 6, 6, (row + col) % 2 ? Grey : White);
        break;
    case 8:
        OnPole(c);
        c.FillPolygon({{7, 4}, {60, 17}, {7, 30}}, Yellow);
        break;
    default: // bunting
        c.Polyline({{0, 6}, {32, 14}, {64, 6}}, 1.2, White);
        for (int k = 0; k < 7; ++k) {
            const double x = 4 + k * 9;
            // Follows the string, which sinks from 6 to 14 over 32 pixels and rises again: x = 4
            // hangs at 7, x = 40 at 12.
            const double y = x < 32 ? 6 + x / 4 : 6 + (64 - x) / 4;
            c.FillPolygon({{x - 3.5, y}, {x + 3.5, y + 1}, {x, y + 14}}, CycleInk(k));
        }
        break;
    }
    return c;
}

} // namespace

// Index 10 is the first flag, because FlagPicture counts from 0 again.
TLibraryPicture DrawStarOrFlag(int index)
{
    if (index < kStars)
        return Still(StarPicture(index), "star");
    return Still(FlagPicture(index - kStars), "flag");
}
