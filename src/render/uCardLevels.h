#pragma once

#include "uColorFilter.h"

#include <QImage>

#include <array>
#include <cstdint>

// What a card of grey levels lights for each pixel. Such a card keeps red on a single-colour
// screen and red and green on a double-colour one, and stores each kept component as the
// grey level the screen's gamma gives it. The canvas shows a pixel as that: the dropped
// components dark, each kept one as the least component value stored at the same level, so
// that the canvas lights what the board lights and building the shown picture gives the
// card the same levels. Screens without grey levels (whose colour filter already maps to
// what the card shows) and full-colour screens keep every pixel as it is.
class TCardLevels
{
public:
    // Component value -> the value shown for it.
    using TShownTable = std::array<std::uint8_t, 256>;

    // Whether the screen's card drops or steps anything of a pixel.
    static bool ChangesPixels(const TColorFilterOptions &screen);
    // A Windows RGB colour with only the components a card of the colour mode (1 single, 2
    // double, 3 full colour) keeps.
    static std::uint32_t KeptComponents(std::uint32_t windowsColour, int cardColorMode);
    // The image as the screen's card shows it, changed in place (32-bit formats; an image of
    // another format is converted first).
    static void Show(QImage &image, const TColorFilterOptions &screen);
    // The component value shown for a level (0 .. LevelCount - 1) that the card stores: the
    // least value the card stores at that level, or at the next level up that it reaches.
    static int ShownComponent(int level, int levelCount, float gamma);
    // Each component value as it is shown on a card of LevelCount levels and that gamma.
    static TShownTable ShownTable(int levelCount, float gamma);
};
