/*
 * Draws small people and a bicycle from strokes and discs on a grid of 32 x 32 units. A pose is
 * just a set of joint positions; DrawFigure joins them with strokes, so one routine serves all
 * poses. The wheelchair user, cyclist and swimmer have fixed coordinates instead, and the cyclist
 * is laid over the shared bicycle. Everything goes through the pen handed in, so the caller
 * decides where and how large a figure appears.
 */
#include "uArtFigures.h"

namespace Poses {

// Values are matched to the fields of TPose by position: head, neck, hip, both arms, then both
// legs. Swapping two pairs still compiles but bends the figure.
TPose Standing()
{
    // clang-format off
    return {{16, 4.5}, {16, 9}, {16, 19}, {12.5, 14}, {12, 19.5}, {19.5, 14}, {20, 19.5},
            {14.5, 24.5}, {14.5, 30}, {17.5, 24.5}, {17.5, 30}};
}

TPose Walking()
{
    return {{17, 4.5}, {16.5, 9}, {15.5, 19}, {13, 14}, {11, 18.5}, {19.5, 13.5}, {21.5, 17.5},
            {12.5, 24}, {10, 30}, {18, 24}, {19.5, 30}};
}

TPose Running()
{
    return {{21, 4.5}, {19, 9}, {14, 18}, {23.5, 12.5}, {26, 9}, {14, 12}, {10.5, 15.5},
            {20.5, 22}, {19, 29}, {9.5, 22}, {4.5, 24.5}};
}

// Seen from the side: limbs A and B share the same joints and cover each other.
TPose Sitting()
{
    return {{14, 4.5}, {14, 9}, {13, 19}, {16.5, 13.5}, {20.5, 15}, {16.5, 13.5}, {20.5, 15},
            {21, 19.5}, {22, 27}, {21, 19.5}, {22, 27}};
    // clang-format on
}

} // namespace Poses

void DrawFigure(const TArtPen &pen, const TPose &p, std::uint8_t ink, bool skirt)
{
    constexpr double limb = 3.2;
    pen.Disc(p.Head.X, p.Head.Y, 3.4, ink);
    pen.Line(p.Neck.X, p.Neck.Y, p.Hip.X, p.Hip.Y, 4.2, ink);
    pen.Polyline({p.Neck, p.ElbowA, p.HandA}, limb, ink);
    pen.Polyline({p.Neck, p.ElbowB, p.HandB}, limb, ink);
    // The knees' heights are ignored here, as the legs run straight from under the skirt. They
    // start at hip + 3, one unit above the hem at hip + 4, so no gap shows; standing, that is 22
    // and 23.
    if (skirt) {
        pen.Polygon({{p.Neck.X - 2, p.Neck.Y},
                     {p.Neck.X + 2, p.Neck.Y},
                     {p.Hip.X + 6.5, p.Hip.Y + 4},
                     {p.Hip.X - 6.5, p.Hip.Y + 4}},
                    ink);
        pen.Line(p.KneeA.X, p.Hip.Y + 3, p.FootA.X, p.FootA.Y, limb, ink);
        pen.Line(p.KneeB.X, p.Hip.Y + 3, p.FootB.X, p.FootB.Y, limb, ink);
        return;
    }
    pen.Polyline({p.Hip, p.KneeA, p.FootA}, limb, ink);
    pen.Polyline({p.Hip, p.KneeB, p.FootB}, limb, ink);
}

void DrawWheelchairUser(const TArtPen &pen, std::uint8_t ink, std::uint8_t hole)
{
    pen.Ring(14, 22, 8.5, 6, ink);
    pen.Disc(9, 3.5, 3, ink);
    pen.Polyline({{9.5, 8}, {11, 17}, {19, 17}, {23, 26}}, 3.6, ink);
    pen.Polyline({{10, 11}, {17, 11}}, 3, ink);
    pen.Line(23, 26, 26.5, 26, 3, ink);
    pen.Disc(14, 22, 1.2, hole == ink ? ink : hole);
}

void DrawBicycle(const TArtPen &pen, double x, double y, double scale, std::uint8_t ink)
{
    const TArtPen b = pen.Inner(x, y, scale);
    // Wheels at (6, 10) and (26, 10) on a bicycle of 32 x 16 units.
    b.Ring(6, 10, 6, 4.3, ink);
    b.Ring(26, 10, 6, 4.3, ink);
    b.Polyline({{6, 10}, {12, 2.5}, {22.5, 2.5}, {16, 10}, {6, 10}}, 1.8, ink);
    b.Polyline({{26, 10}, {22.5, 2.5}, {21.5, 0}}, 1.8, ink);
    b.Line(16, 10, 12, 2.5, 1.8, ink);
    b.Line(10.5, 0.5, 13.5, 0.5, 1.8, ink);
}

void DrawCyclist(const TArtPen &pen, std::uint8_t ink)
{
    // At y = 15 the saddle lies at 15.5, the handlebar end at (21.5, 15) and the crank at (16,
    // 25). The hip, hand and foot below are set to meet them.
    DrawBicycle(pen, 0, 15, 1, ink);
    pen.Disc(20, 4, 3.2, ink);
    pen.Line(18, 8, 12.5, 15, 4, ink);
    pen.Polyline({{18, 8}, {21, 12}, {22.5, 15}}, 3, ink);
    pen.Polyline({{12.5, 15}, {18, 18}, {16, 25}}, 3, ink);
}

void DrawSwimmer(const TArtPen &pen, std::uint8_t ink)
{
    pen.Disc(7, 14, 3.2, ink);
    pen.Line(10.5, 16, 23, 17.5, 4, ink);
    pen.Polyline({{10.5, 16}, {8, 9}, {3, 9}}, 3, ink);
    pen.Polyline({{23, 17.5}, {30, 15.5}}, 3, ink);
    pen.Polyline({{22, 18.5}, {28, 21}}, 3, ink);
    for (int row = 0; row < 2; ++row) {
        std::vector<TPoint> wave;
        // Nine points from x = 0 to 32 zigzag between 24 and 26, the second row between 29 and 31.
        for (int k = 0; k <= 8; ++k)
            wave.push_back({k * 4.0, 24.0 + row * 5 + (k % 2 ? 2 : 0)});
        pen.Polyline(wave, 1.8, ink);
    }
}
