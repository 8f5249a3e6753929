// Faces: fifteen moving expressions on round faces of 32 x 32, each in the seven LED
// colours.
#include "uLibraryArt.h"

#include <functional>

namespace {

// Wink and Glasses concern both eyes together, so Draw resolves them; Eye itself draws nothing for
// either.
enum class TEyes {
    Open,
    Closed,
    Happy,
    Wink,
    Round,
    Hearts,
    Up,
    Glasses,
};

enum class TMouth {
    Smile,
    Frown,
    Laugh,
    Oh,
    Flat,
    Kiss,
    Tongue,
};

// The defaults are the face at rest. Expression sets the ink once and then changes a copy for each
// frame.
struct TFace
{
    std::uint8_t Ink = Yellow;
    // Moves the disc and the features together, as Draw derives all positions from the shifted
    // centre.
    double Dx = 0, Dy = 0;
    TEyes Eyes = TEyes::Open;
    TMouth Mouth = TMouth::Smile;
    // Read by Laugh, Oh and Tongue only; the other mouths ignore it.
    double MouthSize = 1;
    bool Brows = false;
};

// Red details would disappear on a red face, so that one gets pink.
std::uint8_t Accent(std::uint8_t ink) { return ink == Red ? Pink : Red; }

void Eye(TPixelCanvas &c, double x, double y, TEyes eyes, std::uint8_t ink)
{
    switch (eyes) {
    case TEyes::Open: c.FillCircle(x, y, 2.2, Black); break;
    case TEyes::Closed: c.Line(x - 2.5, y, x + 2.5, y, 1.6, Black); break;
    // An arch from 280 over the top to 80 degrees; the centre is lowered by 1.5 to keep it level
    // with the other eyes.
    case TEyes::Happy: c.Ring(x, y + 1.5, 3.2, 1.8, Black, 280, 440); break;
    case TEyes::Round:
        c.FillCircle(x, y, 3.2, White);
        c.FillCircle(x, y, 1.5, Black);
        break;
    case TEyes::Hearts:
        c.FillCircle(x - 1.4, y - 0.8, 1.7, Accent(ink));
        c.FillCircle(x + 1.4, y - 0.8, 1.7, Accent(ink));
        c.FillPolygon({{x - 3.1, y - 0.2}, {x + 3.1, y - 0.2}, {x, y + 3.2}}, Accent(ink));
        break;
    case TEyes::Up: c.FillCircle(x - 1, y - 1.5, 2, Black); break;
    default: break;
    }
}

void Mouth(TPixelCanvas &c, double cx, double cy, const TFace &f)
{
    const double s = f.MouthSize;
    switch (f.Mouth) {
    case TMouth::Smile: c.Ring(cx, cy + 1, 8, 6.3, Black, 105, 255); break;
    // The top of a ring whose centre lies 11 below, so the arc bends down at both ends, about 4 to
    // 6 under the face's centre.
    case TMouth::Frown: c.Ring(cx, cy + 11, 7, 5.3, Black, 300, 420); break;
    case TMouth::Laugh:
        // An inner radius of 0 fills the lower half disc, and the row below gives it a straight
        // upper edge. At size 0.8 that row is 11 + 1 = 12 pixels wide, at size 1 it is 15.
        c.Ring(cx, cy + 2, 7 * s, 0, Black, 90, 270);
        c.FillRect(static_cast<int>(cx - 7 * s), static_cast<int>(cy + 2), static_cast<int>(14 * s) + 1, 1, Black);
        break;
    // Both radii grow with the size: 2.2 and 1 at size 0, 3.8 and 2 at size 1. The mouth therefore
    // never closes fully.
    case TMouth::Oh: c.Ring(cx, cy + 6, 2.2 + 1.6 * s, 1 + s, Black); break;
    case TMouth::Flat: c.Line(cx - 5, cy + 6, cx + 4, cy + 6, 1.6, Black); break;
    case TMouth::Kiss:
        c.Ring(cx + 1, cy + 6, 2.6, 1.2, Accent(f.Ink));
        break;
    case TMouth::Tongue:
        c.Ring(cx, cy + 1, 8, 6.3, Black, 105, 255);
        // At size 0 the tongue is in and only the smile remains.
        if (s > 0)
            c.FillEllipse(cx + 2, cy + 8.5 + s, 3, 2 + s, Accent(f.Ink));
        break;
    }
}

TPixelCanvas Draw(const TFace &f)
{
    TPixelCanvas c(32, 32);
    // A radius of 14.5 around 16 leaves a margin of 1.5 on each side, which is also the largest
    // shift the expressions use. A larger one would cut the face off at the edge.
    const double cx = 16 + f.Dx, cy = 16 + f.Dy;
    c.FillCircle(cx, cy, 14.5, f.Ink);
    if (f.Eyes == TEyes::Glasses) {
        c.FillRect(static_cast<int>(cx - 11), static_cast<int>(cy - 7), 9, 6, Black);
        c.FillRect(static_cast<int>(cx + 2), static_cast<int>(cy - 7), 9, 6, Black);
        c.FillRect(static_cast<int>(cx - 3), static_cast<int>(cy - 6), 6, 1, Black);
    } else {
        // A wink keeps the left eye open.
        Eye(c, cx - 5, cy - 4, f.Eyes == TEyes::Wink ? TEyes::Open : f.Eyes, f.Ink);
        Eye(c, cx + 5, cy - 4, f.Eyes == TEyes::Wink ? TEyes::Happy : f.Eyes, f.Ink);
    }
    if (f.Brows) {
        c.Line(cx - 9, cy - 10, cx - 2.5, cy - 7, 1.6, Black);
        c.Line(cx + 9, cy - 10, cx + 2.5, cy - 7, 1.6, Black);
    }
    Mouth(c, cx, cy, f);
    return c;
}

TLibraryPicture Frames(std::vector<TPixelCanvas> frames, int delayMs)
{
    TLibraryPicture picture;
    picture.Frames = std::move(frames);
    picture.DelayMs = delayMs;
    picture.Subject = "face";
    return picture;
}

// Each expression is a list of frames made from one face changed a little per frame.
TLibraryPicture Expression(int kind, std::uint8_t ink)
{
    std::vector<TPixelCanvas> frames;
    TFace face;
    face.Ink = ink;
    // Starts from a fresh copy each time, so changes don't add up from frame to frame. Frames are
    // appended at once, which lets a case paint over them afterwards.
    const auto each = [&](int count, const std::function<void(TFace &, int)> &change) {
        for (int f = 0; f < count; ++f) {
            TFace copy = face;
            change(copy, f);
            frames.push_back(Draw(copy));
        }
    };
    switch (kind) {
    // Five frames open and one closed: a blink of 200 ms every 1.2 seconds.
    case 0: each(6, [](TFace &x, int f) { x.Eyes = f == 5 ? TEyes::Closed : TEyes::Open; }); break;
    case 1: each(4, [](TFace &x, int f) { x.Eyes = f % 2 ? TEyes::Open : TEyes::Wink; }); break;
    case 2:
        each(4, [](TFace &x, int f) {
            x.Eyes = TEyes::Happy;
            x.Mouth = TMouth::Laugh;
            x.MouthSize = f % 2 ? 0.8 : 1;
        });
        break;
    case 3: // a tear runs down
        each(6, [](TFace &x, int) { x.Mouth = TMouth::Frown; });
        // Falls from y = 15 to 27.5 over the six frames, below the left eye. It must come after
        // the faces are drawn, or the disc would cover it.
        for (std::size_t f = 0; f < frames.size(); ++f)
            frames[f].FillCircle(10.5, 15 + 2.5 * static_cast<double>(f), 1.6, Sky);
        break;
    case 4: // crying
        each(4, [](TFace &x, int) {
            x.Eyes = TEyes::Closed;
            x.Mouth = TMouth::Oh;
        });
        // Both streams grow from y = 13, with lengths of 4, 8, 12 and 16.
        for (std::size_t f = 0; f < frames.size(); ++f)
            for (const int x : {9, 22})
                frames[f].FillRect(x, 13, 2, 4 + 4 * static_cast<int>(f), Sky);
        break;
    case 5: // angry, shaking and flushing
        each(4, [ink](TFace &x, int f) {
            x.Brows = true;
            x.Mouth = TMouth::Frown;
            x.Dx = f % 2 ? 1 : -1;
            // A red face flushes orange, as red on red would not show.
            x.Ink = f % 2 ? (ink == Red ? Orange : Red) : ink;
        });
        break;
    case 6:
        each(5, [](TFace &x, int f) {
            x.Eyes = TEyes::Round;
            x.Mouth = TMouth::Oh;
            // Gives 0, 0.5, 1, 1, 0.5, so the mouth opens, holds for a frame and shrinks again
            // before the loop restarts.
            x.MouthSize = f < 3 ? f * 0.5 : (5 - f) * 0.5;
        });
        break;
    case 7: each(4, [](TFace &x, int) { x.Eyes = TEyes::Hearts; }); break;
    case 8: // asleep, with letters rising
        each(6, [](TFace &x, int) {
            x.Eyes = TEyes::Closed;
            x.Mouth = TMouth::Oh;
            x.MouthSize = 0;
        });
        for (std::size_t f = 0; f < frames.size(); ++f)
            frames[f].Text(22 + static_cast<int>(f % 3), 9 - static_cast<int>(f) * 2 + 4, "Z", White);
        break;
    case 9: // sun glasses on, then coming down again
        // The first frame shows the glasses in place, so the still picture is complete; the rest
        // drop them from 1 to 9. At 9 they cover the open eyes, which lie at y = 12.
        for (const int y : {9, 1, 3, 5, 7, 9}) {
            TFace x = face;
            x.Eyes = TEyes::Open;
            TPixelCanvas c = Draw(x);
            c.FillRect(5, y, 9, 6, Black);
            c.FillRect(18, y, 9, 6, Black);
            c.FillRect(13, y + 1, 6, 1, Black);
            frames.push_back(std::move(c));
        }
        break;
    case 10:
        each(4, [](TFace &x, int f) {
            x.Eyes = TEyes::Happy;
            x.Mouth = TMouth::Tongue;
            x.MouthSize = f % 2 ? 0 : 1;
        });
        break;
    case 11: // a kiss and a heart flying off
        each(5, [](TFace &x, int) {
            x.Eyes = TEyes::Closed;
            x.Mouth = TMouth::Kiss;
        });
        // Frame 0 has the kiss alone. After that the heart moves 1.2 right and 3 up per frame.
        for (std::size_t f = 1; f < frames.size(); ++f) {
            const double s = static_cast<double>(f);
            frames[f].FillCircle(22 + s * 1.2, 20 - s * 3, 1.4, Accent(ink));
            frames[f].FillCircle(24.4 + s * 1.2, 20 - s * 3, 1.4, Accent(ink));
            frames[f].FillPolygon({{20.6 + s * 1.2, 20.4 - s * 3},
                                   {25.8 + s * 1.2, 20.4 - s * 3},
                                   {23.2 + s * 1.2, 23.4 - s * 3}},
                                  Accent(ink));
        }
        break;
    // Down, middle, up, middle: a nod. The next case does the same sideways to shake the head.
    case 12: each(4, [](TFace &x, int f) { x.Dy = f == 0   ? 1.5
                                                  : f == 2 ? -1
                                                           : 0; }); break;
    case 13:
        each(4, [](TFace &x, int f) {
            x.Dx = f == 1   ? 1.5
                   : f == 3 ? -1.5
                            : 0;
            x.Mouth = TMouth::Flat;
        });
        break;
    default: // thinking, with a question mark
        each(4, [](TFace &x, int) {
            x.Eyes = TEyes::Up;
            x.Mouth = TMouth::Flat;
        });
        // Every second frame only, so the mark blinks.
        for (std::size_t f = 0; f < frames.size(); f += 2)
            frames[f].Text(25, 0, "?", White);
        break;
    }
    return Frames(std::move(frames), 200);
}

} // namespace

// Seven inks per expression: index 38 is expression 5, the angry one, in ink 3.
TLibraryPicture DrawFace(int index) { return Expression(index / 7, CycleInk(index % 7)); }
