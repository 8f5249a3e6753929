#pragma once

#include "uArtPen.h"

// Pictograms of things and places, each designed on 32 x 32 units: the daily-life icons
// and the middles of the public and safety signs.
enum class TPictogram {
    Telephone,
    MobilePhone,
    Envelope,
    House,
    Clock,
    Padlock,
    Key,
    Cup,
    Cutlery,
    Car,
    Bus,
    Aeroplane,
    Information,
    Question,
    Power,
    Battery,
    Wireless,
    Camera,
    Cigarette,
    Flame,
    Bolt,
    Bed,
    Train,
    Suitcase,
    Tap,
    Bin,
    Plug,
    Hanger,
    Extinguisher,
    Bell,
    Cross,
    Helmet,
    EarMuffs,
    Mask,
    Stairs,
    Lift,
    Shield,
    Note,
    Waves,
    HotSurface,
    Radiation,
    Exclamation,
    Man,
    Woman,
    Toilets,
    Walker,
    Runner,
    Pedestrians,
    Wheelchair,
    Bicycle,
    Swimmer,
    Slipping,
    ExitDoor,
    Assembly,
    Pill,
};

// Draws the pictogram in Ink; Hole is what shows through it (the background, or the
// colour of the box or sign it sits on).
void DrawPictogram(const TArtPen &pen, TPictogram kind, std::uint8_t ink, std::uint8_t hole);
// The pictogram as an icon filling a 32 x 32 canvas: in Ink on black, or boxed, cut out of a
// box of Ink.
void DrawPictogramIcon(TPixelCanvas &canvas, TPictogram kind, std::uint8_t ink, bool boxed);
