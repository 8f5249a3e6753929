// Arrows, text frames and background patterns.
#include "uLibraryArt.h"

#include <cmath>

namespace {

std::vector<TPoint> ArrowOutline()
{
    return {{4, 12}, {18, 12}, {18, 5}, {29, 16}, {18, 27}, {18, 20}, {4, 20}};
}

void ClosedOutline(TPixelCanvas &c, const std::vector<TPoint> &points, double thickness, std::uint8_t ink)
{
    std::vector<TPoint> closed = points;
    closed.push_back(points.front());
    c.Polyline(closed, thickness, ink);
}

// A head at angle Theta (degrees clockwise from 12 o'clock) on a circle, pointing along it.
void CircleHead(TPixelCanvas &c, double cx, double cy, double r, double theta, bool clockwise, std::uint8_t ink)
{
    double cosT = 1, sinT = 0;
    CosSin(theta, cosT, sinT);
    const TPoint p{cx + r * sinT, cy - r * cosT};
    const double way = clockwise ? 1 : -1;
    const TPoint along{way * cosT, way * sinT};
    const TPoint out{sinT, -cosT};
    c.FillPolygon({{p.X + 7 * along.X, p.Y + 7 * along.Y},
                   {p.X + 6 * out.X - along.X, p.Y + 6 * out.Y - along.Y},
                   {p.X - 6 * out.X - along.X, p.Y - 6 * out.Y - along.Y}},
                  ink);
}

} // namespace

TLibraryPicture DrawArrow(int index)
{
    TPixelCanvas c(32, 32);
    if (index < 32) {
        const int style = index / 8;
        const double turn = (index % 8) * 45.0;
        switch (style) {
        case 0:
            c.FillPolygon(Turned(ArrowOutline(), 16, 16, turn), Red);
            break;
        case 1:
            c.Polyline(Turned({{5, 6}, {13, 16}, {5, 26}}, 16, 16, turn), 4, Green);
            c.Polyline(Turned({{16, 6}, {24, 16}, {16, 26}}, 16, 16, turn), 4, Green);
            break;
        case 2:
            c.FillPolygon(Turned({{7, 4}, {28, 16}, {7, 28}}, 16, 16, turn), Yellow);
            break;
        default:
            ClosedOutline(c, Turned(ArrowOutline(), 16, 16, turn), 2, Cyan);
            break;
        }
    } else if (index < 34) {
        const bool clockwise = index == 32;
        c.Ring(16, 16, 13, 8, Orange, clockwise ? 20 : 70, clockwise ? 290 : 340);
        CircleHead(c, 16, 16, 10.5, clockwise ? 290 : 70, clockwise, Orange);
    } else {
        c.FillRect(9, 14, 14, 5, Magenta);
        c.FillPolygon({{9, 6}, {1, 16.5}, {9, 27}}, Magenta);
        c.FillPolygon({{23, 6}, {31, 16.5}, {23, 27}}, Magenta);
    }
    return Still(std::move(c));
}

TLibraryPicture DrawFrame(int index)
{
    const int width = index < 10 ? 64 : 128;
    const int h = 32;
    const int style = index % 10;
    TPixelCanvas c(width, h);
    switch (style) {
    case 0:
        c.Frame(0, 0, width, h, 1, Red);
        break;
    case 1:
        c.Frame(0, 0, width, h, 1, Green);
        c.Frame(3, 3, width - 6, h - 6, 1, Green);
        break;
    case 2:
        c.Frame(0, 0, width, h, 3, Yellow);
        break;
    case 3: // dotted
        for (int x = 0; x < width; x += 2) {
            c.Set(x, 0, Red);
            c.Set(x, h - 1, Red);
        }
        for (int y = 0; y < h; y += 2) {
            c.Set(0, y, Red);
            c.Set(width - 1, y, Red);
        }
        break;
    case 4: // dashed in two colours
        for (int x = 0; x < width; ++x) {
            const std::uint8_t ink = (x / 4) % 2 ? Green : Red;
            c.FillRect(x, 0, 1, 2, ink);
            c.FillRect(x, h - 2, 1, 2, ink);
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t ink = (y / 4) % 2 ? Green : Red;
            c.FillRect(0, y, 2, 1, ink);
            c.FillRect(width - 2, y, 2, 1, ink);
        }
        break;
    case 5: { // rounded corners
        const double r = 6;
        c.Line(r, 0.5, width - r, 0.5, 1.2, Cyan);
        c.Line(r, h - 0.5, width - r, h - 0.5, 1.2, Cyan);
        c.Line(0.5, r, 0.5, h - r, 1.2, Cyan);
        c.Line(width - 0.5, r, width - 0.5, h - r, 1.2, Cyan);
        c.Ring(r, r, r, r - 1.2, Cyan, 270, 360);
        c.Ring(width - r, r, r, r - 1.2, Cyan, 0, 90);
        c.Ring(width - r, h - r, r, r - 1.2, Cyan, 90, 180);
        c.Ring(r, h - r, r, r - 1.2, Cyan, 180, 270);
        break;
    }
    case 6: // corner brackets
        for (const auto &[x, y, dx, dy] : std::vector<std::array<int, 4>>{
                 {0, 0, 1, 1}, {width - 1, 0, -1, 1}, {0, h - 1, 1, -1}, {width - 1, h - 1, -1, -1}}) {
            c.FillRect(std::min(x, x + dx * 9), std::min(y, y + dy), 10, 2, Yellow);
            c.FillRect(std::min(x, x + dx), std::min(y, y + dy * 9), 2, 10, Yellow);
        }
        break;
    case 7: // zigzag top and bottom
        for (int x = 0; x < width; ++x) {
            const int d = x % 6 < 3 ? x % 6 : 6 - x % 6;
            c.Set(x, d, Magenta);
            c.Set(x, h - 1 - d, Magenta);
        }
        c.FillRect(0, 0, 1, h, Magenta);
        c.FillRect(width - 1, 0, 1, h, Magenta);
        break;
    case 8: // chain of blocks in three colours
        for (int x = 0, n = 0; x < width; x += 4, ++n) {
            c.FillRect(x, 0, 3, 3, CycleInk(n % 3));
            c.FillRect(x, h - 3, 3, 3, CycleInk((n + 1) % 3));
        }
        for (int y = 4, n = 0; y < h - 4; y += 4, ++n) {
            c.FillRect(0, y, 3, 3, CycleInk((n + 2) % 3));
            c.FillRect(width - 3, y, 3, 3, CycleInk(n % 3));
        }
        break;
    default: // stars at the corners on a thin frame
        c.Frame(3, 3, width - 6, h - 6, 1, Orange);
        for (const auto &[x, y] : std::vector<std::array<int, 2>>{{4, 4}, {width - 4, 4}, {4, h - 4}, {width - 4, h - 4}})
            c.FillPolygon(Star(x, y, 5, 4.5, 1.9), Yellow);
        break;
    }
    return Still(std::move(c));
}

// Backgrounds: stripes, checks, dots, rings, waves, zigzags, bricks, diamonds and stars,
// each family in several sizes and colour pairs.
TLibraryPicture DrawPattern(int index)
{
    TPixelCanvas c(64, 32);
    static const std::uint8_t pairs[][2] = {
        {Red, Black}, {Green, Black}, {Yellow, Black}, {Red, Green}, {Blue, Black}, {Red, Yellow},
        {Cyan, Black}, {Magenta, Black}, {White, Black}, {Orange, Black}, {Blue, Yellow}, {Green, Yellow},
    };
    const auto pair = [&](int n) { return pairs[static_cast<std::size_t>(n % 12)]; };
    int n = index;
    // 12 horizontal stripes, 12 vertical, 12 diagonal: four widths x three colour pairs.
    if (n < 36) {
        const int kind = n / 12;
        const int size = 1 + (n % 12) / 3;
        const auto *ink = pair(n % 3 + (n / 12) * 3);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const int v = kind == 0 ? y : kind == 1 ? x : x + y;
                c.Set(x, y, (v / size) % 2 ? ink[1] : ink[0]);
            }
        return Still(std::move(c));
    }
    n -= 36;
    if (n < 16) { // checks: four sizes x four pairs
        const int size = 1 << (n / 4);
        const auto *ink = pair(n % 4 + 3);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                c.Set(x, y, ((x / size) + (y / size)) % 2 ? ink[1] : ink[0]);
        return Still(std::move(c));
    }
    n -= 16;
    if (n < 15) { // dot grids: three spacings x five colours
        const int step = 4 + 2 * (n / 5);
        for (int y = step / 2; y < 32; y += step)
            for (int x = step / 2; x < 64; x += step)
                c.FillCircle(x + 0.5, y + 0.5, step / 4.0 + 0.3, CycleInk(n % 5));
        return Still(std::move(c));
    }
    n -= 15;
    if (n < 12) { // rings from the centre
        const int step = 2 + n / 4;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const double d = std::sqrt((x - 31.5) * (x - 31.5) + (y - 15.5) * (y - 15.5));
                if (static_cast<int>(d / step) % 2 == 0)
                    c.Set(x, y, CycleInk(n % 4 + (static_cast<int>(d / step / 2) % 2) * 2));
            }
        return Still(std::move(c));
    }
    n -= 12;
    if (n < 18) { // waves: three heights x six colours
        const double amplitude = 2 + n / 6 * 1.5;
        for (int row = 0; row < 32; row += 8)
            for (int x = 0; x < 64; ++x) {
                const int y = row + 4 + static_cast<int>(std::lround(amplitude * std::sin(x * 0.3927)));
                c.FillRect(x, y, 1, 2, CycleInk(n % 6 + row / 8));
            }
        return Still(std::move(c));
    }
    n -= 18;
    if (n < 18) { // zigzags
        const int period = 4 + 2 * (n / 6);
        for (int row = 0; row < 32; row += period)
            for (int x = 0; x < 64; ++x) {
                const int p = x % (2 * period);
                const int d = p < period ? p : 2 * period - p;
                c.Set(x, row + d / 2, CycleInk(n % 6));
                c.Set(x, row + d / 2 + 1, CycleInk(n % 6));
            }
        return Still(std::move(c));
    }
    n -= 18;
    if (n < 12) { // bricks
        const int bw = 8 + 4 * (n / 6);
        const int bh = 4 + (n / 6) * 2;
        const std::uint8_t ink = CycleInk(n % 6);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const int course = y / bh;
                const int shifted = x + (course % 2) * bw / 2;
                if (y % bh == 0 || shifted % bw == 0)
                    c.Set(x, y, ink);
            }
        return Still(std::move(c));
    }
    n -= 12;
    if (n < 12) { // diamonds
        const int size = 4 + 2 * (n / 6);
        const std::uint8_t ink = CycleInk(n % 6);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const int dx = std::abs(x % (2 * size) - size);
                const int dy = std::abs(y % (2 * size) - size);
                if (dx + dy == size || dx + dy == size - 1)
                    c.Set(x, y, ink);
            }
        return Still(std::move(c));
    }
    n -= 12;
    if (n < 12) { // grids: three spacings x four colours
        const int step = 4 + 4 * (n / 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (x % step == 0 || y % step == 0)
                    c.Set(x, y, CycleInk(n % 4 + 2));
        return Still(std::move(c));
    }
    n -= 12;
    // Star fields, each drawn from its own seed (16 of them).
    TSeeded random(static_cast<std::uint32_t>(1000 + n));
    const int stars = 20 + 6 * (n % 4);
    for (int s = 0; s < stars; ++s) {
        const int x = random.Below(64);
        const int y = random.Below(32);
        const std::uint8_t ink = n < 8 ? CycleInk(random.Below(7)) : CycleInk(n);
        c.Set(x, y, ink);
        if (random.Below(4) == 0) {
            c.Set(x - 1, y, ink);
            c.Set(x + 1, y, ink);
            c.Set(x, y - 1, ink);
            c.Set(x, y + 1, ink);
        }
    }
    return Still(std::move(c));
}
