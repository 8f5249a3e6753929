// Symbols: eleven shapes in the seven LED colours.
#include "uLibraryArt.h"

TLibraryPicture DrawSymbol(int index)
{
    TPixelCanvas c(32, 32);
    const std::uint8_t ink = CycleInk(index % 7);
    switch (index / 7) {
    case 0: // heart
        c.FillCircle(10, 11, 7, ink);
        c.FillCircle(22, 11, 7, ink);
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
    default: // music note
        c.FillEllipse(10, 24, 5.5, 4, ink);
        c.FillEllipse(24, 21, 5.5, 4, ink);
        c.FillRect(14, 5, 2, 19, ink);
        c.FillRect(28, 3, 2, 18, ink);
        c.FillPolygon({{14, 5}, {30, 2}, {30, 7}, {14, 10}}, ink);
        break;
    }
    return Still(std::move(c));
}
