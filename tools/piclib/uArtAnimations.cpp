// Animated logos and signs: blinking shop words, a flashing warning, arrows that turn or
// run, and a beating heart, each in the seven LED colours.
#include "uArtPictograms.h"
#include "uLibraryArt.h"

#include <string>

namespace {

// The vector is taken by value and moved on, so callers give their frames up with std::move and no
// canvas is copied. One delay serves the whole picture: frames cannot have times of their own.
TLibraryPicture Frames(std::vector<TPixelCanvas> frames, int delayMs, const char *subject)
{
    TLibraryPicture picture;
    picture.Frames = std::move(frames);
    picture.DelayMs = delayMs;
    picture.Subject = subject;
    return picture;
}

// Points right and mirrors about y = 16, the centre it is turned about in Sign, so it doesn't
// wobble as it goes round.
std::vector<TPoint> SmallArrow()
{
    return {{5, 13}, {17, 13}, {17, 6}, {28, 16}, {17, 26}, {17, 19}, {5, 19}};
}

void Chevron(TPixelCanvas &c, double x, double cy, double half, std::uint8_t ink)
{
    c.Polyline({{x, cy - half}, {x + half, cy}, {x, cy + half}}, 3, ink);
}

// The two discs overlap in the middle and reach 10.5 * s to each side; the triangle starts just
// inside that width, so the outline has no step. At s = 1.3 around (16, 15) the heart spans about
// 2.4 to 29.7 across and 4 to 29.3 down, which still fits 32 x 32.
void HeartShape(TPixelCanvas &c, double cx, double cy, double s, std::uint8_t ink)
{
    c.FillCircle(cx - 5 * s, cy - 3 * s, 5.5 * s, ink);
    c.FillCircle(cx + 5 * s, cy - 3 * s, 5.5 * s, ink);
    c.FillPolygon({{cx - 10.3 * s, cy - 1 * s}, {cx + 10.3 * s, cy - 1 * s}, {cx, cy + 11 * s}}, ink);
}

// Shop words on 64 x 32: blinking, in a flashing frame, with a flashing star or flame, or
// running in from the right.
TLibraryPicture Word(int word, std::uint8_t ink)
{
    static const char *words[] = {"OPEN", "SALE", "NEW", "WELCOME", "HOT", "EXIT"};
    const std::string text = words[word];
    std::vector<TPixelCanvas> frames;
    // The pointer is good only until the next call, as growing the vector may move the canvases.
    const auto frame = [&] { return &frames.emplace_back(64, 32); };
    const int scale = word == 3 ? 1 : 2;
    const int width = TPixelCanvas::TextWidth(text, scale);
    const int y = (32 - 7 * scale) / 2;
    if (word == 3) {
        // Shown whole first (the picker's thumbnail), then running in from the right.
        frame()->Text((64 - width) / 2, y, text, ink, scale);
        // Starts just beyond the right edge and stops once the word has left on the left. A width
        // of 41, say, gives 35 frames after the still one.
        for (int x = 64; x > -width; x -= 3)
            frame()->Text(x, y, text, ink, scale);
        return Frames(std::move(frames), 60, "animated logo");
    }
    for (int f = 0; f < 6; ++f) {
        TPixelCanvas *c = frame();
        int x = (64 - width) / 2;
        if (word == 1)
            c->Frame(0, 0, 64, 32, 2, f % 2 ? White : ink);
        if (word == 2)
            c->FillPolygon(Star(56, 8, 8, f % 2 ? 8 : 5, 2.5), Yellow);
        // The flame's 32 units shrink to 22 pixels, from x = 1 to 23, so the word has to start at
        // 24.
        if (word == 4) {
            x = 24;
            DrawPictogram(TArtPen(*c, 1, 4, 22.0 / 32), TPictogram::Flame, f % 2 ? Yellow : Red, Black);
        }
        if (word == 5) {
            x = 2;
            if (f % 2 == 0)
                c->FillPolygon({{63, 16}, {55, 8}, {55, 12}, {50, 12}, {50, 20}, {55, 20}, {55, 24}}, ink);
        }
        // OPEN is left out of frames 4 and 5: one second lit, half a second dark.
        if (f < 4 || word != 0)
            c->Text(x, y, text, f % 2 && word == 2 ? White : ink, scale);
    }
    return Frames(std::move(frames), 250, word == 5 ? "animated sign" : "animated logo");
}

TLibraryPicture Sign(int kind, std::uint8_t ink)
{
    std::vector<TPixelCanvas> frames;
    const auto small = [&] { return &frames.emplace_back(32, 32); };
    switch (kind) {
    case 0: // flashing warning
        for (int f = 0; f < 4; ++f) {
            TPixelCanvas *c = small();
            // Frames 2 and 3 stay black but must exist, since they are the dark half of the flash.
            if (f < 2) {
                c->FillPolygon({{16, 2}, {31, 29}, {1, 29}}, ink);
                c->Text(14, 12, "!", Black);
            }
        }
        return Frames(std::move(frames), 100, "animated sign");
    case 1: // turning arrow
        for (int f = 0; f < 8; ++f)
            small()->FillPolygon(Turned(SmallArrow(), 16, 16, f * 45.0), ink);
        return Frames(std::move(frames), 100, "animated sign");
    case 2: // chevrons running right
        // Eight steps of one pixel equal the spacing of 8, so the frame after the last would match
        // the first and the loop shows no jump. Starting at -8 lets a new chevron slide in on the
        // left.
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = small();
            for (int x = -8; x < 32; x += 8)
                Chevron(*c, x + f, 16, 6, ink);
        }
        return Frames(std::move(frames), 100, "animated sign");
    case 3: // arrows running right on 64 x 32
        // Same rule as the chevrons: 8 frames of 2 pixels make up the spacing of 16.
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = &frames.emplace_back(64, 32);
            for (int x = -16; x < 64; x += 16)
                c->FillPolygon(Moved({{0, 8}, {8, 16}, {0, 24}, {4, 16}}, x + 2 * f, 0), ink);
        }
        return Frames(std::move(frames), 100, "animated sign");
    default: // beating heart
        for (double s : {1.0, 1.15, 1.3, 1.15, 1.0, 0.85})
            HeartShape(*small(), 16, 15, s, ink);
        return Frames(std::move(frames), 100, "animated logo");
    }
}

// Must equal the number of entries in Word's list, as it decides where the signs begin.
constexpr int kWords = 6;

} // namespace

// Seven inks per motif: index 45 gives ink 3 and kind 6, which is Sign 0, the warning.
TLibraryPicture DrawAnimatedLogo(int index)
{
    const std::uint8_t ink = CycleInk(index % 7);
    const int kind = index / 7;
    return kind < kWords ? Word(kind, ink) : Sign(kind - kWords, ink);
}
