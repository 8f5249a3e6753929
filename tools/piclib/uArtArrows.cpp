// Arrows: four styles in the eight directions, and one going round.
#include "uLibraryArt.h"

namespace {

std::vector<TPoint> ArrowOutline()
{
    return {{4, 12}, {18, 12}, {18, 5}, {29, 16}, {18, 27}, {18, 20}, {4, 20}};
}

// Polyline draws an open line, so the first point is repeated at the end to close it. The list
// must not be empty, because front() needs an element.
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
    // Y grows downwards, hence the minus. At 290 degrees on radius 10.5 around (16, 16) this is
    // about (6.1, 12.4), and the clockwise direction there is up and slightly right.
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
        // Index 13 is style 1 turned by 225 degrees; 32 and above give the round arrow.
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
    } else {
        // The ring leaves 90 degrees open for the head, which sits at the ring's end, 290, on
        // 10.5, midway between the radii 8 and 13. Change these values together.
        c.Ring(16, 16, 13, 8, Orange, 20, 290);
        CircleHead(c, 16, 16, 10.5, 290, true, Orange);
    }
    return Still(std::move(c), "arrow");
}
