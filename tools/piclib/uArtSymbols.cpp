// Symbols: sixteen shapes in the seven LED colours, and the signal symbols of devices.
#include "uArtPictograms.h"
#include "uLibraryArt.h"

namespace {

// Sixteen shapes in seven inks fill indices 0 to 111, and the 55 signal symbols follow, 167 in all
// as LibraryArt states.
constexpr int kShapes = 16;

// Draws for a canvas of 32 x 32 with a black ground, since the square target and the crescent are
// cut out by painting Black over the ink.
void Shape(TPixelCanvas &c, int shape, std::uint8_t ink)
{
    switch (shape) {
    case 0: // heart
        c.FillCircle(10, 11, 7, ink);
        c.FillCircle(22, 11, 7, ink);
        // The upper corners lie on the outer edges of the two discs at y = 13, so the sides run on
        // without a step.
        c.FillPolygon({{3.3, 13}, {28.7, 13}, {16, 28}}, ink);
        break;
    case 1: c.FillPolygon(Star(16, 17, 5, 15, 6), ink); break;
    case 2: c.Polyline({{5, 17}, {12, 24}, {27, 7}}, 4.5, ink); break;
    case 3:
        c.Line(7, 7, 25, 25, 5, ink);
        c.Line(25, 7, 7, 25, 5, ink);
        break;
    case 4:
        c.FillRect(13, 4, 6, 24, ink);
        c.FillRect(4, 13, 24, 6, ink);
        break;
    case 5: c.Ring(16, 16, 13, 8.5, ink); break;
    case 6: c.FillCircle(16, 16, 12, ink); break;
    case 7:
        c.FillRect(5, 5, 22, 22, ink);
        c.FillRect(9, 9, 14, 14, Black);
        c.FillRect(12, 12, 8, 8, ink);
        break;
    case 8: c.FillPolygon({{16, 2}, {29, 16}, {16, 30}, {3, 16}}, ink); break;
    case 9: c.FillPolygon({{16, 4}, {29, 27}, {3, 27}}, ink); break;
    case 10: DrawPictogram(TArtPen(c), TPictogram::Note, ink, Black); break;
    case 11: // crescent
        c.FillCircle(15, 16, 13, ink);
        c.FillCircle(21, 12, 11, Black);
        break;
    case 12: c.FillPolygon(RegularPolygon(16, 16, 6, 14, 30), ink); break;
    case 13: // drop
        c.FillCircle(16, 20, 9, ink);
        c.FillPolygon({{16, 2}, {24.2, 16.5}, {7.8, 16.5}}, ink);
        break;
    case 14: DrawPictogram(TArtPen(c), TPictogram::Bolt, ink, Black); break;
    default: // flower
        for (int k = 0; k < 5; ++k) {
            double cosT = 1, sinT = 0;
            CosSin(k * 72.0, cosT, sinT);
            c.FillCircle(16 + 8 * sinT, 16 - 8 * cosT, 6, ink);
        }
        // The centre changes to red for yellow petals, as it would otherwise vanish in them.
        c.FillCircle(16, 16, 4, ink == Yellow ? Red : Yellow);
        break;
    }
}

constexpr TPictogram kSignals[] = {TPictogram::Information, TPictogram::Question, TPictogram::Power,
                                   TPictogram::Battery, TPictogram::Wireless};
// Variants 0 to 4 are inks on black and 5 to 10 are coloured boxes.
constexpr int kSignalVariants = 11;

} // namespace

// The first range steps through the inks fastest: index 20 is shape 2 in ink 6. In the second,
// index 130 becomes 18, which is Question in variant 7, a box in ink 2. The index must stay below
// 167, or the lookup runs past the end of kSignals.
TLibraryPicture DrawSymbol(int index)
{
    TPixelCanvas c(32, 32);
    if (index < kShapes * 7) {
        Shape(c, index / 7, CycleInk(index % 7));
        return Still(std::move(c), "symbol");
    }
    index -= kShapes * 7;
    const TPictogram kind = kSignals[index / kSignalVariants];
    const int variant = index % kSignalVariants;
    // Five inks on black, then cut out of six coloured boxes.
    DrawPictogramIcon(c, kind, CycleInk(variant < 5 ? variant : variant - 5), variant >= 5);
    return Still(std::move(c), "symbol");
}
