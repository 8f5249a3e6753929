// The Olympic category: the rings, the torch, medals, the podium and sports pictograms.
#include "uArtFigures.h"
#include "uLibraryArt.h"

#include <string>

namespace {

void Rings(TPixelCanvas &c, double top, std::uint8_t blackRing)
{
    // The second ring's ink is a parameter because black would vanish on an unpainted canvas; the
    // caller passes white there.
    const std::uint8_t inks[5] = {Blue, blackRing, Red, Yellow, Green};
    // Upper centres are 19 apart, twice the radius of 9.5, so neighbours in a row just touch. The
    // lower centres lie halfway, at 22.5 under the touching point of the first two.
    const double xs[5] = {13, 32, 51, 22.5, 41.5};
    // The first three rings form the upper row and the last two sit 9 lower. Where they cross, the
    // later ring covers the earlier one.
    for (int k = 0; k < 5; ++k)
        c.Ring(xs[k], k < 3 ? top : top + 9, 9.5, 7.6, inks[k]);
}

void Torch(TPixelCanvas &c)
{
    c.FillPolygon({{24, 30}, {40, 30}, {35, 61}, {29, 61}}, Grey);
    c.FillRect(22, 27, 20, 4, Yellow);
    // The flames go from the largest to the smallest, red, orange, yellow, each painted over the
    // last, and they overlap the rim of the bowl painted before them.
    c.FillPolygon({{32, 1}, {42, 16}, {41, 25}, {32, 28}, {23, 25}, {22, 15}, {27, 9}, {29, 14}}, Red);
    c.FillPolygon({{33, 7}, {39, 18}, {37, 25}, {32, 27}, {27, 25}, {26, 18}, {30, 15}}, Orange);
    c.FillPolygon({{32, 14}, {35, 21}, {34, 26}, {32, 27}, {30, 26}, {29, 21}}, Yellow);
}

void Medal(TPixelCanvas &c, int place)
{
    // Place counts from 0 and indexes both tables directly, so it must be 0, 1 or 2; the digit
    // shown is one more.
    static const std::uint8_t faces[3] = {Yellow, Grey, Orange};
    static const std::uint8_t rims[3] = {Orange, White, Brown};
    c.FillPolygon({{12, 0}, {24, 0}, {37, 30}, {28, 32}}, Red);
    c.FillPolygon({{52, 0}, {40, 0}, {27, 30}, {36, 32}}, Blue);
    // The disc starts at row 27 and hides the ribbon ends at rows 30 to 32. The smaller face on
    // top leaves a rim of 3 pixels.
    c.FillCircle(32, 44, 17, rims[place]);
    c.FillCircle(32, 44, 14, faces[place]);
    const std::string digit = std::to_string(place + 1);
    c.Text(32 - TPixelCanvas::TextWidth(digit, 3) / 2, 34, digit, Black, 3);
}

void Podium(TPixelCanvas &c)
{
    // The blocks start at rows 36, 26 and 44, and their heights make them all end at row 62, the
    // common floor.
    c.FillRect(3, 36, 19, 26, Grey);
    c.FillRect(23, 26, 18, 36, Yellow);
    c.FillRect(42, 44, 19, 18, Orange);
    c.Text(10, 42, "2", Black, 1);
    c.Text(29, 32, "1", Black, 2);
    c.Text(49, 48, "3", Black, 1);
    c.FillPolygon(Star(32, 13, 5, 9, 3.6), Yellow);
}

// Turns 11 pairs of x and y into a pose, in the order of the members of TPose. The list must hold
// at least 22 numbers, because the elements are read without a range check.
TPose Pose(std::initializer_list<double> v)
{
    // An initializer list has no indexing, hence the copy into a vector.
    const std::vector<double> p(v);
    // clang-format off
    return {{p[0], p[1]},   {p[2], p[3]},   {p[4], p[5]},   {p[6], p[7]},   {p[8], p[9]},   {p[10], p[11]},
            {p[12], p[13]}, {p[14], p[15]}, {p[16], p[17]}, {p[18], p[19]}, {p[20], p[21]}};
    // clang-format on
}

// One sport on 32 x 32 units in Ink.
void Sport(const TArtPen &pen, int sport, std::uint8_t ink)
{
    switch (sport) {
    case 0: // athletics
        DrawFigure(pen, Poses::Running(), ink);
        break;
    case 1:
        DrawSwimmer(pen, ink);
        break;
    case 2:
        DrawCyclist(pen, ink);
        break;
    case 3: // football
        DrawFigure(pen,
                   Pose({13, 4.5, 13, 9, 12.5, 18, 8.5, 12.5, 5.5, 16, 17.5, 12, 21, 10, 11.5, 24, 10.5, 30, 18, 21,
                         23, 24.5}),
                   ink);
        pen.Ring(27.5, 27, 3.6, 2.2, ink);
        pen.Disc(27.5, 27, 1.2, ink);
        break;
    case 4: // basketball
        DrawFigure(pen,
                   Pose({13, 9, 14, 13, 14.5, 22, 18, 9, 20, 5.5, 10.5, 16, 8.5, 20, 11.5, 26, 12, 31, 18, 26, 19.5,
                         31}),
                   ink);
        pen.Ring(23.5, 3.5, 3.4, 2, ink);
        pen.Line(20.5, 3.5, 26.5, 3.5, 1, ink);
        break;
    case 5: // table tennis
        DrawFigure(pen,
                   Pose({9, 6, 10, 10, 10, 19.5, 14, 13, 18, 13, 6.5, 14, 5, 18, 8, 25, 6.5, 30.5, 13, 25, 14,
                         30.5}),
                   ink);
        pen.Disc(21, 12, 3, ink);
        // The handle starts at (18, 13), the fifth pair of the pose, so the two have to be changed
        // together. The same holds for the rackets and the foil below.
        pen.Line(18, 13, 19, 12.5, 1.5, ink);
        pen.Rect(16, 21, 16, 2, ink);
        pen.Rect(28, 23, 2, 8, ink);
        pen.Disc(27, 8, 1.3, ink);
        break;
    case 6: // tennis
        DrawFigure(pen,
                   Pose({11, 9, 12, 13, 12.5, 22, 16, 10, 18.5, 7, 8, 16, 6, 19.5, 10, 26.5, 8, 31, 16, 26.5, 17.5,
                         31}),
                   ink);
        pen.Line(18.5, 7, 21.5, 4.5, 1.6, ink);
        pen.Ring(24.5, 2.5, 3.4, 2, ink);
        pen.Disc(29, 8, 1.5, ink);
        break;
    case 7: // weightlifting
        DrawFigure(pen,
                   Pose({16, 9.5, 16, 13.5, 16, 22, 11, 10, 9, 5, 21, 10, 23, 5, 12, 26.5, 10, 31, 20, 26.5, 22,
                         31}),
                   ink);
        // The bar runs at y = 5, the height of the pose's fifth and seventh pairs, (9, 5) and (23,
        // 5).
        pen.Line(2, 5, 30, 5, 1.6, ink);
        pen.Rect(2, 1, 3, 8, ink);
        pen.Rect(27, 1, 3, 8, ink);
        break;
    case 8: // archery
        DrawFigure(pen,
                   Pose({9, 5, 9.5, 9.5, 9.5, 19.5, 15, 10, 21, 10, 12.5, 12, 14.5, 10.5, 8, 25, 6.5, 30.5, 12, 25,
                         13.5, 30.5}),
                   ink);
        // With 90 degrees pointing right, 35 to 145 is the bow's right-hand arc. Its upper end is
        // at x = 17 + 9 sin 35 = 22.2 and y = 10 - 9 cos 35 = 2.6, where the string starts.
        pen.Ring(17, 10, 9, 7.8, ink, 35, 145);
        // The middle point of the string is the pose's seventh pair, so the string bends at the
        // drawing hand, where the arrow starts too.
        pen.Polyline({{22.2, 2.7}, {14.5, 10.5}, {22.2, 17.3}}, 0.9, ink);
        pen.Line(14.5, 10.5, 31, 10.5, 1, ink);
        pen.Polygon({{31.5, 10.5}, {28.5, 8.5}, {28.5, 12.5}}, ink);
        break;
    case 9: // boxing
        DrawFigure(pen,
                   Pose({13, 5, 13, 9.5, 12.5, 19.5, 17, 13, 21, 9.5, 9, 14, 14, 13.5, 9.5, 25, 8, 30.5, 16, 25, 18,
                         30.5}),
                   ink);
        pen.Disc(22.5, 8.5, 2.8, ink);
        pen.Disc(16, 13, 2.8, ink);
        break;
    case 10: // rowing
        pen.Polygon({{1, 23}, {31, 23}, {27, 27.5}, {5, 27.5}}, ink);
        // Seen from the side, the two arms coincide and so do the legs: each limb's pairs are
        // simply given twice.
        DrawFigure(pen,
                   Pose({12, 6, 13, 10.5, 11, 19.5, 16.5, 14, 20.5, 15, 16.5, 14, 20.5, 15, 18, 16, 22, 20.5, 18,
                         16, 22, 20.5}),
                   ink);
        pen.Line(21, 14, 27, 31, 1.5, ink);
        break;
    case 11: // high jump
        pen.Line(1, 23, 31, 23, 1.2, ink);
        pen.Rect(1, 23, 1.5, 8, ink);
        pen.Rect(29.5, 23, 1.5, 8, ink);
        DrawFigure(pen,
                   Pose({6, 16, 9.5, 13.5, 18.5, 12, 7, 17.5, 4, 20.5, 8.5, 17.5, 5.5, 20.5, 24.5, 15.5, 27.5, 20,
                         24, 16.5, 28, 21.5}),
                   ink);
        break;
    case 12: // fencing
        DrawFigure(pen,
                   Pose({10, 6, 11, 10.5, 11.5, 19.5, 16, 11.5, 20.5, 11, 7.5, 8.5, 5.5, 5, 17.5, 23.5, 19.5, 30.5,
                         7, 24, 2.5, 30.5}),
                   ink);
        pen.Line(20.5, 11, 31, 7.5, 1.2, ink);
        pen.Line(20.5, 9, 20.5, 13, 1.2, ink);
        break;
    // The same pose as tennis; a thinner shaft, a filled head and a shuttlecock tell the two
    // apart.
    default: // badminton
        DrawFigure(pen,
                   Pose({11, 9, 12, 13, 12.5, 22, 16, 10, 18.5, 7, 8, 16, 6, 19.5, 10, 26.5, 8, 31, 16, 26.5, 17.5,
                         31}),
                   ink);
        pen.Line(18.5, 7, 21.5, 4.5, 1.2, ink);
        pen.Ellipse(24, 2.5, 3, 2.6, ink);
        pen.Polygon({{27, 10}, {31, 7.5}, {30, 12.5}}, ink);
        pen.Disc(26.5, 10.5, 1.2, ink);
        break;
    }
}

// Cases 0 to 12 and the default of Sport. The callers take the remainder by this number, so a
// sport added there stays out of reach until it is raised.
constexpr int kSports = 14;

} // namespace

TLibraryPicture DrawOlympics(int index)
{
    TPixelCanvas c(64, 64);
    switch (index) {
    case 0:
        Rings(c, 28, White);
        return Still(std::move(c), "Olympic rings");
    case 1:
        // The white panel has to be painted before the rings, since it is what makes the black
        // ring visible.
        c.FillRect(2, 12, 60, 40, White);
        Rings(c, 27, Black);
        return Still(std::move(c), "Olympic rings");
    case 2:
        Torch(c);
        return Still(std::move(c), "torch");
    case 3:
    case 4:
    case 5:
        // Indices 3, 4 and 5 become places 0, 1 and 2.
        Medal(c, index - 3);
        return Still(std::move(c), "medal");
    case 6:
        Podium(c);
        return Still(std::move(c), "podium");
    default:
        break;
    }
    // From index 7 on, each sport takes two numbers, plain and then boxed. Index 12 gives (12 - 7)
    // / 2 = 2 with remainder 1: the cyclist in a box. The 14 sports fill 7 to 34, and later
    // indices start over with the first sport.
    const int sport = (index - 7) / 2;
    if ((index - 7) % 2 == 0) {
        // Scale 2 stretches the 32 units over all 64 pixels.
        Sport(TArtPen(c, 0, 0, 2), sport % kSports, CycleInk(sport));
    } else {
        // The offset of 3 takes the box's ink from another step of the cycle than the plain
        // version of the same sport.
        const std::uint8_t box = CycleInk(sport + 3);
        c.FillRoundedRect(1, 1, 62, 62, 2, box);
        // At scale 1.5 the figure's grid takes 48 pixels, which leaves 8 on every side inside the
        // box.
        Sport(TArtPen(c, 8, 8, 1.5), sport % kSports, Black);
    }
    return Still(std::move(c), "sport");
}
