#pragma once

#include "uArtPen.h"

// Pictogram people on a grid of 32 x 32 units: a round head and limbs of two joints each.
struct TPose
{
    TPoint Head, Neck, Hip;
    TPoint ElbowA, HandA, ElbowB, HandB;
    TPoint KneeA, FootA, KneeB, FootB;
};

namespace Poses {
TPose Standing();
TPose Walking();
TPose Running();
TPose Sitting();
} // namespace Poses

// The figure in Ink; a skirt makes the woman of the toilet signs.
void DrawFigure(const TArtPen &pen, const TPose &pose, std::uint8_t ink, bool skirt = false);
// The figures the signs and sports share, each on 32 x 32 units.
void DrawWheelchairUser(const TArtPen &pen, std::uint8_t ink, std::uint8_t hole);
void DrawBicycle(const TArtPen &pen, double x, double y, double scale, std::uint8_t ink);
void DrawCyclist(const TArtPen &pen, std::uint8_t ink);
void DrawSwimmer(const TArtPen &pen, std::uint8_t ink);
