#pragma once

#include "uPixelCanvas.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// One picture of the library: a still picture is one frame; an animation several, each
// shown for DelayMs. Subject says in a word or two what it shows ("arrow", "traffic
// sign"), so the check can hold every picture to what its category's caption promises.
struct TLibraryPicture
{
    std::vector<TPixelCanvas> Frames;
    int DelayMs = 0;
    std::string Subject;
};

// What the generator draws for one of the ten categories, with the caption the editor's
// picture tree shows for it and the subjects that caption names.
struct TCategoryArt
{
    const char16_t *Caption = u"";
    int Count = 0;
    bool Animated = false;
    std::vector<std::string> Subjects;
    std::function<TLibraryPicture(int index)> Draw;
};

const std::array<TCategoryArt, 10> &LibraryArt();

// The categories' drawings, one function per category (index counted from 0).
TLibraryPicture DrawOlympics(int index);
TLibraryPicture DrawLogo(int index);
TLibraryPicture DrawArrow(int index);
TLibraryPicture DrawSign(int index);
TLibraryPicture DrawStarOrFlag(int index);
TLibraryPicture DrawCharacter(int index);
TLibraryPicture DrawSymbol(int index);
TLibraryPicture DrawDailyLife(int index);
TLibraryPicture DrawAnimatedLogo(int index);
TLibraryPicture DrawFace(int index);

// The parts that more than one category draws from.
TLibraryPicture DrawTrafficSign(int index);
TLibraryPicture DrawPublicSign(int index);
TLibraryPicture DrawWeather(int index);
TLibraryPicture DrawFestive(int index);

inline TLibraryPicture Still(TPixelCanvas canvas, std::string subject)
{
    TLibraryPicture picture;
    picture.Frames.push_back(std::move(canvas));
    picture.Subject = std::move(subject);
    return picture;
}

// Text of the built-in font across the middle of the canvas.
inline void CentredText(TPixelCanvas &c, int y, const std::string &text, std::uint8_t ink, int scale)
{
    c.Text((c.Width() - TPixelCanvas::TextWidth(text, scale)) / 2, y, text, ink, scale);
}

// The seven inks every colour family cycles through.
inline std::uint8_t CycleInk(int n)
{
    static const std::uint8_t inks[7] = {Red, Green, Yellow, Blue, Magenta, Cyan, White};
    return inks[((n % 7) + 7) % 7];
}
