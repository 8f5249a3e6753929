#pragma once

#include "uPixelCanvas.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// One picture of the library: a still picture is one frame; an animation several, each
// shown for DelayMs.
struct TLibraryPicture
{
    std::vector<TPixelCanvas> Frames;
    int DelayMs = 0;
};

// What the generator draws for each of the ten categories: 0 arrows, 1 traffic signs,
// 2 weather, 3 symbols, 4 frames, 5 festive shapes, 6 patterns, 7 pictograms (still
// pictures), 8 small and 9 wide animations.
struct TCategoryArt
{
    int Count = 0;
    bool Animated = false;
    std::function<TLibraryPicture(int index)> Draw;
};

const std::array<TCategoryArt, 10> &LibraryArt();

// The categories' drawings, one function per category (index counted from 0).
TLibraryPicture DrawArrow(int index);
TLibraryPicture DrawTrafficSign(int index);
TLibraryPicture DrawWeather(int index);
TLibraryPicture DrawSymbol(int index);
TLibraryPicture DrawFrame(int index);
TLibraryPicture DrawFestive(int index);
TLibraryPicture DrawPattern(int index);
TLibraryPicture DrawPictogram(int index);
TLibraryPicture DrawSmallAnimation(int index);
TLibraryPicture DrawWideAnimation(int index);

inline TLibraryPicture Still(TPixelCanvas canvas)
{
    TLibraryPicture picture;
    picture.Frames.push_back(std::move(canvas));
    return picture;
}

// The seven inks every colour family cycles through.
inline std::uint8_t CycleInk(int n)
{
    static const std::uint8_t inks[7] = {Red, Green, Yellow, Blue, Magenta, Cyan, White};
    return inks[((n % 7) + 7) % 7];
}
