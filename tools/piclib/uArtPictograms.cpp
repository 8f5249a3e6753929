/*
 * Builds each pictogram from a few shapes on a grid of 32 x 32 units, which the pen places and
 * scales. DrawPictogram offers the kind to Things, Signals and People in turn; each returns false
 * for a kind it has no case for, and the first to return true has drawn it. Later shapes cover
 * earlier ones, so the order of calls within a case matters: a part in the hole ink only cuts what
 * is already there. Nothing is kept between calls.
 */
#include "uArtPictograms.h"

#include "uArtFigures.h"

namespace {

using P = TPictogram;

// Things of the house, the street and the office.
bool Things(const TArtPen &pen, P kind, std::uint8_t ink, std::uint8_t hole)
{
    switch (kind) {
    case P::Telephone:
        // Angles run clockwise from the top and may pass 360 so that the end stays above the
        // start. From 235 to 485 the arc covers 250 degrees over the top, and the discs form the
        // earpiece and mouthpiece near its ends.
        pen.Ring(16, 19, 13, 8, ink, 235, 485);
        pen.Disc(6, 23, 4.5, ink);
        pen.Disc(26, 23, 4.5, ink);
        return true;
    case P::MobilePhone:
        pen.Rect(10, 3, 12, 26, ink);
        // One unit narrower on each side and one taller at each end than the first rectangle, so
        // together they give a body with its corners notched.
        pen.Rect(11, 2, 10, 28, ink);
        pen.Rect(12, 6, 8, 16, hole);
        pen.Disc(16, 25.5, 1.6, hole);
        return true;
    case P::Envelope:
        pen.Rect(4, 8, 24, 17, ink);
        pen.Polyline({{5, 9}, {16, 18}, {27, 9}}, 1.5, hole);
        return true;
    case P::House:
        pen.Polygon({{16, 3}, {30, 15}, {2, 15}}, ink);
        pen.Rect(7, 15, 18, 13, ink);
        pen.Rect(14, 20, 5, 8, hole);
        return true;
    case P::Clock:
        pen.Disc(16, 16, 14, ink);
        // Leaves a rim 3 units wide; the hands must follow, or this disc would wipe them out.
        pen.Disc(16, 16, 11, hole);
        pen.Line(16, 16, 16, 8, 2, ink);
        pen.Line(16, 16, 22, 16, 2, ink);
        return true;
    case P::Padlock:
        pen.Ring(16, 14, 8, 5, ink, 270, 450);
        // The legs are 3 wide, as is the ring (8 - 5), and stand under its two ends to carry the
        // shackle down into the body.
        pen.Rect(8, 11, 3, 4, ink);
        pen.Rect(21, 11, 3, 4, ink);
        pen.Rect(6, 14, 20, 15, ink);
        pen.Disc(16, 20, 2.2, hole);
        pen.Rect(15, 21, 2, 5, hole);
        return true;
    case P::Key:
        pen.Ring(9, 16, 7, 3, ink);
        pen.Rect(15, 14, 14, 4, ink);
        pen.Rect(23, 18, 2, 4, ink);
        pen.Rect(27, 18, 2, 6, ink);
        return true;
    case P::Cup:
        pen.Rect(5, 13, 16, 14, ink);
        // From 0 to 180 is the right-hand half, so the handle starts at the cup's right edge, x =
        // 21.
        pen.Ring(21, 19, 6, 3, ink, 0, 180);
        pen.Line(9, 4, 9, 9, 1.5, ink);
        pen.Line(13, 3, 13, 9, 1.5, ink);
        pen.Line(17, 4, 17, 9, 1.5, ink);
        return true;
    case P::Cutlery:
        for (double x : {6.0, 9.0, 12.0})
            pen.Rect(x, 3, 1, 9, ink);
        // Joins the three prongs, which end at y 12, to the handle below.
        pen.Rect(6, 11, 7, 3, ink);
        pen.Rect(8, 13, 3, 16, ink);
        pen.Ellipse(22, 10, 3.5, 8, ink);
        pen.Rect(20, 10, 4, 19, ink);
        return true;
    case P::Car:
        pen.Polygon({{2, 21}, {6, 14}, {10, 8}, {22, 8}, {26, 14}, {30, 16}, {30, 23}, {2, 23}}, ink);
        pen.Polygon({{9, 14}, {12, 10}, {15, 10}, {15, 14}}, hole);
        pen.Polygon({{17, 14}, {17, 10}, {21, 10}, {24, 14}}, hole);
        // Wheel and body share one ink, so a larger disc in the hole ink goes first and leaves a
        // gap of 1 unit around the wheel.
        pen.Disc(9, 24, 3.5, hole);
        pen.Disc(9, 24, 2.5, ink);
        pen.Disc(23, 24, 3.5, hole);
        pen.Disc(23, 24, 2.5, ink);
        return true;
    case P::Bus:
        pen.Rect(3, 5, 26, 20, ink);
        for (double x : {5.0, 13.0, 21.0})
            pen.Rect(x, 8, 6, 6, hole);
        pen.Disc(9, 26, 3.5, ink);
        pen.Disc(23, 26, 3.5, ink);
        return true;
    case P::Aeroplane:
        pen.Ellipse(16, 16, 2.5, 14, ink);
        pen.Polygon({{16, 11}, {30, 19}, {30, 21}, {16, 17}, {2, 21}, {2, 19}}, ink);
        pen.Polygon({{16, 25}, {22, 29}, {22, 30}, {16, 29}, {10, 30}, {10, 29}}, ink);
        return true;
    case P::Camera:
        pen.Rect(3, 10, 26, 17, ink);
        pen.Rect(11, 6, 10, 5, ink);
        pen.Disc(16, 18.5, 6, hole);
        // The smaller disc inside the hole leaves a ring 2.2 wide around the lens.
        pen.Disc(16, 18.5, 3.8, ink);
        pen.Rect(5, 12, 3, 2, hole);
        return true;
    case P::Cigarette:
        pen.Rect(3, 18, 20, 5, ink);
        pen.Rect(23, 18, 5, 5, ink);
        // Cuts the last unit off the long piece so that the end of the cigarette shows as a
        // separate part.
        pen.Rect(22, 18, 1, 5, hole);
        pen.Polyline({{26, 15}, {24, 11}, {27, 7}, {25, 3}}, 1.5, ink);
        return true;
    case P::Bed:
        pen.Rect(2, 9, 3, 20, ink);
        pen.Rect(2, 20, 28, 4, ink);
        pen.Rect(27, 20, 3, 9, ink);
        pen.Ellipse(9.5, 16.5, 3.5, 3, ink);
        pen.Polygon({{14, 14}, {28, 14}, {30, 20}, {14, 20}}, ink);
        return true;
    case P::Train:
        pen.Polygon({{8, 3}, {24, 3}, {27, 7}, {27, 24}, {5, 24}, {5, 7}}, ink);
        pen.Rect(8, 7, 16, 7, hole);
        pen.Disc(10, 19, 2, hole);
        pen.Disc(22, 19, 2, hole);
        pen.Line(9, 25, 5, 30, 2.2, ink);
        pen.Line(23, 25, 27, 30, 2.2, ink);
        return true;
    case P::Suitcase:
        pen.Rect(4, 10, 24, 18, ink);
        // The ring's centre lies on the top edge of the case, so its upper half stands on it as
        // the handle.
        pen.Ring(16, 10, 5, 3, ink, 270, 450);
        pen.Rect(10, 10, 1.5, 18, hole);
        pen.Rect(20.5, 10, 1.5, 18, hole);
        return true;
    case P::Tap:
        pen.Rect(4, 8, 16, 5, ink);
        pen.Rect(10, 4, 4, 4, ink);
        pen.Rect(6, 2, 12, 3, ink);
        pen.Rect(15, 13, 5, 5, ink);
        pen.Polygon({{17.5, 21}, {20.5, 27}, {17.5, 30}, {14.5, 27}}, ink);
        // The disc's radius of 3 matches the polygon's half width at y 27, which rounds the drop
        // below its pointed top.
        pen.Disc(17.5, 27, 3, ink);
        return true;
    case P::Bin:
        pen.Rect(6, 5, 20, 3, ink);
        pen.Rect(13, 2, 6, 3, ink);
        pen.Polygon({{8, 9}, {24, 9}, {22, 30}, {10, 30}}, ink);
        for (double x : {12.5, 16.0, 19.5})
            pen.Line(x, 12, x, 27, 1.2, hole);
        return true;
    case P::Plug:
        pen.Rect(9, 2, 3, 7, ink);
        pen.Rect(20, 2, 3, 7, ink);
        pen.Polygon({{6, 9}, {26, 9}, {26, 16}, {20, 22}, {12, 22}, {6, 16}}, ink);
        pen.Rect(14, 22, 4, 9, ink);
        return true;
    case P::Hanger:
        // Three quarters of a circle, from the left over the top to the bottom at 540, where the
        // hook meets the wire at (16, 10).
        pen.Ring(16, 7, 3.5, 2, ink, 270, 540);
        // The first point is repeated at the end to close the outline, as a polyline does not
        // close itself here.
        pen.Polyline({{16, 10}, {3, 22}, {29, 22}, {16, 10}}, 2, ink);
        return true;
    case P::Extinguisher:
        pen.Rect(9, 9, 12, 21, ink);
        pen.Ellipse(15, 9, 6, 3, ink);
        pen.Rect(13, 3, 4, 4, ink);
        pen.Polyline({{17, 4}, {25, 4}, {28, 10}}, 2, ink);
        pen.Rect(11, 15, 8, 6, hole);
        return true;
    case P::Bell:
        pen.Polygon({{11, 8}, {21, 8}, {23, 20}, {27, 24}, {5, 24}, {9, 20}}, ink);
        pen.Disc(16, 8, 5, ink);
        pen.Disc(16, 26, 2.5, ink);
        pen.Ring(16, 3, 2, 1, ink);
        return true;
    case P::Cross:
        pen.Rect(12, 4, 8, 24, ink);
        pen.Rect(4, 12, 24, 8, ink);
        return true;
    case P::Pill:
        pen.Rect(4, 12, 24, 8, ink);
        pen.Disc(4, 16, 4, ink);
        pen.Disc(28, 16, 4, ink);
        // The strip runs from y 11 to 21, one unit beyond the pill on both sides, so the halves
        // are fully parted.
        pen.Rect(15.5, 11, 1, 10, hole);
        return true;
    case P::Shield:
        pen.Polygon({{16, 2}, {28, 6}, {27, 18}, {16, 30}, {5, 18}, {4, 6}}, ink);
        pen.Polygon(Star(16, 15, 5, 7, 2.8), hole);
        return true;
    case P::Note:
        pen.Ellipse(10, 24, 5.5, 4, ink);
        pen.Ellipse(24, 21, 5.5, 4, ink);
        pen.Rect(14, 5, 2, 19, ink);
        pen.Rect(28, 3, 2, 18, ink);
        pen.Polygon({{14, 5}, {30, 2}, {30, 7}, {14, 10}}, ink);
        return true;
    default:
        return false;
    }
}

// Signals of a screen or a device.
bool Signals(const TArtPen &pen, P kind, std::uint8_t ink, std::uint8_t hole)
{
    switch (kind) {
    case P::Information:
        pen.Ring(16, 16, 15, 12.5, ink);
        pen.Disc(16, 9, 2.2, ink);
        pen.Rect(14, 13, 4, 11, ink);
        return true;
    case P::Question:
        pen.Ring(16, 16, 15, 12.5, ink);
        // Half a circle from just above the left, over the top, to just below the right, where the
        // slanted line takes over and leads to the stem.
        pen.Ring(16, 11.5, 6, 3, ink, 280, 460);
        pen.Line(20.5, 13.5, 16, 17, 3, ink);
        pen.Rect(14.5, 16.5, 3, 4, ink);
        pen.Disc(16, 24, 1.8, ink);
        return true;
    case P::Power:
        // The gap of 80 degrees around the top makes room for the upright bar.
        pen.Ring(16, 17, 12, 9, ink, 40, 320);
        pen.Rect(14, 2, 4, 14, ink);
        return true;
    case P::Battery:
        // Four thin bars make the frame, so the inside keeps whatever is behind it and needs no
        // hole ink.
        pen.Rect(3, 10, 24, 2, ink);
        pen.Rect(3, 20, 24, 2, ink);
        pen.Rect(3, 10, 2, 12, ink);
        pen.Rect(25, 10, 2, 12, ink);
        pen.Rect(27, 13, 3, 6, ink);
        // Three cells of 5 units with 1 unit between them: they end at 23, inside the frame's
        // inner edge at 25.
        for (double x : {6.0, 12.0, 18.0})
            pen.Rect(x, 13, 5, 6, ink);
        return true;
    case P::Wireless:
        pen.Disc(16, 26, 3, ink);
        // Gives radii 9, 16 and 23. These whole numbers are exact in a double, so the last arc is
        // not lost to rounding. Each arc is 3 thick and covers the quarter around the top.
        for (double r = 9; r <= 23; r += 7)
            pen.Ring(16, 26, r, r - 3, ink, 315, 405);
        return true;
    case P::Exclamation:
        pen.Polygon({{13.5, 3}, {18.5, 3}, {17.5, 21}, {14.5, 21}}, ink);
        pen.Disc(16, 26.5, 2.6, ink);
        return true;
    case P::Flame:
        pen.Polygon({{16, 2}, {24, 13}, {25, 21}, {21, 28}, {16, 30}, {11, 28}, {7, 21}, {8, 13}, {12, 16}}, ink);
        pen.Polygon({{16.5, 15}, {20, 21}, {19, 26}, {16, 28}, {13, 26}, {12.5, 22}}, hole);
        return true;
    case P::Bolt:
        pen.Polygon({{19, 1}, {8, 17}, {15, 17}, {12, 31}, {25, 13}, {18, 13}, {22, 1}}, ink);
        return true;
    case P::Waves:
        for (int row = 0; row < 3; ++row) {
            std::vector<TPoint> wave;
            // Nine points 4 units apart span the full width from 0 to 32. Odd ones lie 3 units
            // lower, so the top row zigzags between y 10 and 13 and the next rows follow at 17 and
            // 24.
            for (int k = 0; k <= 8; ++k)
                wave.push_back({k * 4.0, 10.0 + row * 7 + (k % 2 ? 3 : 0)});
            pen.Polyline(wave, 2.2, ink);
        }
        return true;
    case P::HotSurface:
        pen.Rect(2, 26, 28, 4, ink);
        for (double x : {8.0, 16.0, 24.0})
            pen.Polyline({{x, 23}, {x - 2.5, 18}, {x, 13}, {x - 2.5, 8}, {x, 3}}, 2, ink);
        return true;
    case P::Radiation:
        pen.Disc(16, 16, 3, ink);
        // Each value is the middle of a blade 60 degrees wide, with gaps just as wide between. The
        // first blade runs from -30 to 30, so the angle may also start below zero.
        for (double from : {0.0, 120.0, 240.0})
            pen.Ring(16, 16, 14, 5, ink, from - 30, from + 30);
        return true;
    case P::Helmet:
        // An inner radius of 0 fills the ring to its centre, which gives a solid half disc for the
        // shell.
        pen.Ring(16, 20, 12, 0, ink, 270, 450);
        pen.Rect(2, 19, 28, 4, ink);
        pen.Rect(14.5, 8, 3, 11, hole);
        return true;
    case P::EarMuffs:
        pen.Disc(16, 16, 9, ink);
        // The band's inner radius of 11.5 keeps it clear of the head, whose radius is 9.
        pen.Ring(16, 15, 14, 11.5, ink, 270, 450);
        pen.Rect(1, 11, 5, 11, ink);
        pen.Rect(26, 11, 5, 11, ink);
        return true;
    case P::Mask:
        pen.Disc(16, 14, 11, ink);
        // One unit larger on every side than the mask drawn next, this leaves an outline that sets
        // the mask off from the face in the same ink.
        pen.Rect(8, 15, 16, 9, hole);
        pen.Rect(9, 16, 14, 7, ink);
        pen.Line(9, 16, 4, 11, 1.2, hole);
        pen.Line(23, 16, 28, 11, 1.2, hole);
        pen.Disc(12, 10.5, 1.5, hole);
        pen.Disc(20, 10.5, 1.5, hole);
        return true;
    case P::Stairs:
        pen.Polygon({{2, 30}, {2, 24}, {9, 24}, {9, 18}, {16, 18}, {16, 12}, {23, 12}, {23, 6}, {30, 6}, {30, 30}},
                    ink);
        return true;
    case P::Lift:
        pen.Rect(3, 2, 26, 28, ink);
        pen.Rect(5, 4, 22, 24, hole);
        pen.Polygon({{9, 8}, {13, 13}, {5, 13}}, ink);
        pen.Polygon({{9, 24}, {13, 19}, {5, 19}}, ink);
        // At 0.55 the figure's grid is 17.6 units wide and its middle falls at 14 + 8.8 = 22.8, to
        // the right of the arrows, which end at 13.
        DrawFigure(pen.Inner(14, 7, 0.55), Poses::Standing(), ink);
        return true;
    default:
        return false;
    }
}

// People.
bool People(const TArtPen &pen, P kind, std::uint8_t ink, std::uint8_t hole)
{
    switch (kind) {
    case P::Man:
        DrawFigure(pen, Poses::Standing(), ink);
        return true;
    case P::Woman:
        DrawFigure(pen, Poses::Standing(), ink, true);
        return true;
    case P::Toilets:
        // Moves the middle of the grid from 16 to 16 * 0.95 - 4 = 11.2, left of the dividing bar;
        // the second figure's lands at 27.2.
        DrawFigure(pen.Inner(-4, 1, 0.95), Poses::Standing(), ink);
        DrawFigure(pen.Inner(12, 1, 0.95), Poses::Standing(), ink, true);
        pen.Rect(15.5, 2, 1, 28, ink);
        return true;
    case P::Walker:
        DrawFigure(pen, Poses::Walking(), ink);
        return true;
    case P::Runner:
        DrawFigure(pen, Poses::Running(), ink);
        return true;
    case P::Pedestrians:
        DrawFigure(pen.Inner(-3, 0, 1), Poses::Walking(), ink);
        // The smaller walker is lowered by 8 units because 8 + 32 * 0.75 = 32: both grids end on
        // the same ground line.
        DrawFigure(pen.Inner(11, 8, 0.75), Poses::Walking(), ink);
        return true;
    case P::Wheelchair:
        DrawWheelchairUser(pen, ink, hole);
        return true;
    case P::Bicycle:
        DrawBicycle(pen, 0, 9, 1, ink);
        return true;
    case P::Swimmer:
        DrawSwimmer(pen, ink);
        return true;
    case P::Slipping:
        pen.Disc(9, 6, 3.4, ink);
        // The trunk is a thicker stroke than the limbs. Both arms start at its upper end and both
        // legs at its lower end, so moving the trunk means moving them as well.
        pen.Line(11, 10, 17, 18, 4.2, ink);
        pen.Polyline({{11, 10}, {6, 14}, {3, 12}}, 3, ink);
        pen.Polyline({{11, 10}, {18, 10}, {22, 6}}, 3, ink);
        pen.Polyline({{17, 18}, {24, 18}, {29, 14}}, 3, ink);
        pen.Polyline({{17, 18}, {14, 24}, {19, 27}}, 3, ink);
        pen.Rect(1, 29, 30, 2, ink);
        return true;
    case P::ExitDoor:
        pen.Rect(18, 2, 12, 28, ink);
        // The hole reaches y 30, the bottom of the door, so the frame is open at the floor. The
        // runner comes last because he overlaps the frame and the opening.
        pen.Rect(20, 4, 8, 26, hole);
        DrawFigure(pen.Inner(-3, 2, 0.9), Poses::Running(), ink);
        return true;
    case P::Assembly:
        // Three figures at half size, 6.5 units apart, stand in a row between the four corner
        // marks.
        for (int k = 0; k < 3; ++k)
            DrawFigure(pen.Inner(3 + k * 6.5, 8, 0.5), Poses::Standing(), ink);
        pen.Polygon({{1, 1}, {8, 1}, {1, 8}}, ink);
        pen.Polygon({{31, 1}, {24, 1}, {31, 8}}, ink);
        pen.Polygon({{1, 31}, {8, 31}, {1, 24}}, ink);
        pen.Polygon({{31, 31}, {24, 31}, {31, 24}}, ink);
        return true;
    default:
        return false;
    }
}

} // namespace

void DrawPictogram(const TArtPen &pen, TPictogram kind, std::uint8_t ink, std::uint8_t hole)
{
    // The chain stops at the first function that knows the kind. The result of People is not
    // looked at, so a kind without a case in any of the three leaves the canvas as it was.
    if (!Things(pen, kind, ink, hole) && !Signals(pen, kind, ink, hole))
        People(pen, kind, ink, hole);
}

void DrawPictogramIcon(TPixelCanvas &canvas, TPictogram kind, std::uint8_t ink, bool boxed)
{
    if (!boxed) {
        DrawPictogram(TArtPen(canvas), kind, ink, Black);
        return;
    }
    canvas.FillRoundedRect(0, 0, 32, 32, 1, ink);
    // The colours change places: the figure is black and its holes show the box's ink, so they
    // look like openings onto the box.
    DrawPictogram(TArtPen(canvas), kind, Black, ink);
}
