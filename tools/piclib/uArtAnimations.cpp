// Animations: small ones of 32 x 32 and wide ones of 64 x 32, each in the seven LED colours.
#include "uLibraryArt.h"

#include <cmath>
#include <string>

namespace {

TLibraryPicture Frames(std::vector<TPixelCanvas> frames, int delayMs)
{
    TLibraryPicture picture;
    picture.Frames = std::move(frames);
    picture.DelayMs = delayMs;
    return picture;
}

std::vector<TPoint> SmallArrow()
{
    return {{5, 13}, {17, 13}, {17, 6}, {28, 16}, {17, 26}, {17, 19}, {5, 19}};
}

void Chevron(TPixelCanvas &c, double x, double cy, double half, std::uint8_t ink)
{
    c.Polyline({{x, cy - half}, {x + half, cy}, {x, cy + half}}, 3, ink);
}

void HeartShape(TPixelCanvas &c, double cx, double cy, double s, std::uint8_t ink)
{
    c.FillCircle(cx - 5 * s, cy - 3 * s, 5.5 * s, ink);
    c.FillCircle(cx + 5 * s, cy - 3 * s, 5.5 * s, ink);
    c.FillPolygon({{cx - 10.3 * s, cy - 1 * s}, {cx + 10.3 * s, cy - 1 * s}, {cx, cy + 11 * s}}, ink);
}

} // namespace

TLibraryPicture DrawSmallAnimation(int index)
{
    const std::uint8_t ink = CycleInk(index % 7);
    std::vector<TPixelCanvas> frames;
    const auto frame = [&] { return &frames.emplace_back(32, 32); };
    switch (index / 7) {
    case 0: // twinkling star
        for (double r : {15.0, 12.0, 9.0, 6.0, 9.0, 12.0})
            frame()->FillPolygon(Star(16, 17, 5, r, r * 0.4), ink);
        break;
    case 1: // loading dots
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (int k = 0; k < 8; ++k) {
                double cosT = 1, sinT = 0;
                CosSin(k * 45.0, cosT, sinT);
                c->FillCircle(16 + 11 * sinT, 16 - 11 * cosT, k == f ? 3.5 : 2.5, k == f ? ink : Grey);
            }
        }
        break;
    case 2: // turning arrow
        for (int f = 0; f < 8; ++f)
            frame()->FillPolygon(Turned(SmallArrow(), 16, 16, f * 45.0), ink);
        break;
    case 3: // bouncing ball
        for (int f = 0; f < 8; ++f) {
            const double t = (f < 4 ? f : 8 - f) / 4.0;
            TPixelCanvas *c = frame();
            c->FillCircle(16, 6 + 19 * t * t, 5, ink);
            c->FillRect(4, 30, 24, 2, Grey);
        }
        break;
    case 4: // beating heart
        for (double s : {1.0, 1.15, 1.3, 1.15, 1.0, 0.85})
            HeartShape(*frame(), 16, 15, s, ink);
        break;
    case 5: // rings spreading out
        for (int f = 0; f < 7; ++f)
            frame()->Ring(16, 16, 2.5 + f * 2, 0.5 + f * 2, ink);
        break;
    case 6: // chevrons running right
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (int x = -8; x < 32; x += 8)
                Chevron(*c, x + f, 16, 6, ink);
        }
        break;
    case 7: // flashing warning
        for (int f = 0; f < 4; ++f) {
            TPixelCanvas *c = frame();
            if (f < 2) {
                c->FillPolygon({{16, 2}, {31, 29}, {1, 29}}, ink);
                c->Text(14, 12, "!", Black);
            }
        }
        break;
    case 8: // sparkle
        for (double r : {3.0, 7.0, 11.0, 15.0, 11.0, 7.0}) {
            TPixelCanvas *c = frame();
            c->FillPolygon(Star(16, 16, 4, r, r * 0.25), ink);
            c->FillPolygon(Star(16, 16, 4, r * 0.5, r * 0.15, 45), ink);
        }
        break;
    case 9: // progress bar
        for (int f = 0; f <= 8; ++f) {
            TPixelCanvas *c = frame();
            c->Frame(2, 11, 28, 10, 1, White);
            c->FillRect(4, 13, 3 * f, 6, ink);
        }
        break;
    default: // radar sweep
        for (int f = 0; f < 12; ++f) {
            TPixelCanvas *c = frame();
            c->Ring(16, 16, 15, 13.8, Grey);
            c->Ring(16, 16, 14, 0, ink, f * 30.0 - 40, f * 30.0);
        }
        break;
    }
    return Frames(std::move(frames), 100);
}

TLibraryPicture DrawWideAnimation(int index)
{
    const std::uint8_t ink = CycleInk(index % 7);
    std::vector<TPixelCanvas> frames;
    const auto frame = [&] { return &frames.emplace_back(64, 32); };
    int delay = 100;
    TSeeded random(static_cast<std::uint32_t>(9000 + index));
    switch (index / 7) {
    case 0: // marquee lights round the edge
        for (int f = 0; f < 4; ++f) {
            TPixelCanvas *c = frame();
            int n = 0;
            for (int x = 1; x < 63; x += 4, ++n) {
                c->FillRect(x, 0, 2, 2, (n + f) % 4 == 0 ? White : ink);
                c->FillRect(62 - x, 30, 2, 2, (n + f) % 4 == 0 ? White : ink);
            }
            for (int y = 4; y < 28; y += 4, ++n) {
                c->FillRect(62, y, 2, 2, (n + f) % 4 == 0 ? White : ink);
                c->FillRect(0, 30 - y, 2, 2, (n + f) % 4 == 0 ? White : ink);
            }
        }
        break;
    case 1: { // rain
        std::vector<std::array<int, 2>> drops;
        for (int k = 0; k < 18; ++k)
            drops.push_back({random.Below(64), random.Below(32)});
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (const auto &d : drops) {
                const int y = (d[1] + 4 * f) % 32;
                c->FillRect(d[0], y, 1, 3, ink);
            }
        }
        break;
    }
    case 2: { // snow
        std::vector<std::array<int, 2>> flakes;
        for (int k = 0; k < 16; ++k)
            flakes.push_back({random.Below(64), random.Below(32)});
        for (int f = 0; f < 16; ++f) {
            TPixelCanvas *c = frame();
            for (const auto &d : flakes) {
                const int y = (d[1] + 2 * f) % 32;
                const int x = d[0] + ((f + d[1]) % 4 < 2 ? 0 : 1);
                c->Set(x, y, ink);
                c->Set(x - 1, y, ink);
                c->Set(x + 1, y, ink);
                c->Set(x, y - 1, ink);
                c->Set(x, y + 1, ink);
            }
        }
        break;
    }
    case 3: // firework burst
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            const double r = 3 + f * 2.2;
            for (int k = 0; k < 12; ++k) {
                double cosT = 1, sinT = 0;
                CosSin(k * 30.0, cosT, sinT);
                const std::uint8_t spark = f >= 6 ? Grey : (k % 3 == 0 ? White : ink);
                c->FillCircle(32 + r * sinT * 1.4, 16 - r * cosT * 0.8, f >= 6 ? 1 : 1.5, spark);
            }
        }
        break;
    case 4: // running wave
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (int x = 0; x < 64; ++x) {
                const double y = 16 + 9 * std::sin((x + f * 2) * 0.3927);
                c->FillRect(x, static_cast<int>(std::lround(y)) - 1, 1, 3, ink);
            }
        }
        break;
    case 5: // equaliser
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (int b = 0; b < 10; ++b) {
                const int h = 4 + random.Below(26);
                for (int y = 0; y < h; y += 3)
                    c->FillRect(2 + b * 6, 30 - y, 5, 2, y > 20 ? Red : y > 12 ? Yellow : ink);
            }
        }
        break;
    case 6: // arrows running right
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (int x = -16; x < 64; x += 16)
                c->FillPolygon(Moved({{0, 8}, {8, 16}, {0, 24}, {4, 16}}, x + 2 * f, 0), ink);
        }
        break;
    case 7: // clock hands going round
        for (int f = 0; f < 12; ++f) {
            TPixelCanvas *c = frame();
            c->Ring(32, 16, 15, 13.5, ink);
            for (int h = 0; h < 12; ++h) {
                double cosT = 1, sinT = 0;
                CosSin(h * 30.0, cosT, sinT);
                c->Set(static_cast<int>(32 + 11 * sinT), static_cast<int>(16 - 11 * cosT), White);
            }
            double cosT = 1, sinT = 0;
            CosSin(f * 30.0, cosT, sinT);
            c->Line(32, 16, 32 + 10 * sinT, 16 - 10 * cosT, 2, White);
            CosSin(f * 2.5, cosT, sinT);
            c->Line(32, 16, 32 + 6 * sinT, 16 - 6 * cosT, 2.5, ink);
        }
        break;
    case 8: // count down
        delay = 1000;
        for (const char *digit : {"3", "2", "1"}) {
            TPixelCanvas *c = frame();
            c->Text((64 - TPixelCanvas::TextWidth(digit, 4)) / 2, 2, digit, ink, 4);
        }
        break;
    case 9: // scanner light running to and fro
        for (int f = 0; f < 14; ++f) {
            TPixelCanvas *c = frame();
            const int x = f < 7 ? f * 9 : (14 - f) * 9;
            c->FillRect(0, 14, 64, 4, Grey);
            c->FillRect(x, 12, 8, 8, ink);
            c->FillRect(x + 2, 14, 4, 4, White);
        }
        break;
    case 10: { // twinkling stars
        std::vector<std::array<int, 3>> stars;
        for (int k = 0; k < 24; ++k)
            stars.push_back({random.Below(64), random.Below(32), random.Below(8)});
        for (int f = 0; f < 8; ++f) {
            TPixelCanvas *c = frame();
            for (const auto &s : stars) {
                const int phase = (f + s[2]) % 8;
                c->Set(s[0], s[1], phase < 5 ? ink : Black);
                if (phase == 0)
                    c->FillPolygon(Star(s[0] + 0.5, s[1] + 0.5, 4, 3, 0.8), White);
            }
        }
        break;
    }
    default: { // words: blinking, framed, with a burst, or running in from the right
        const int word = index / 7 - 11;
        static const char *words[] = {"OPEN", "SALE", "NEW", "WELCOME"};
        const std::string text = words[word];
        const int scale = word == 3 ? 1 : 2;
        const int width = TPixelCanvas::TextWidth(text, scale);
        const int y = (32 - 7 * scale) / 2;
        if (word == 3) {
            // Shown whole first (the picker's thumbnail), then running in from the right.
            frame()->Text((64 - width) / 2, y, text, ink, scale);
            for (int x = 64; x > -width; x -= 3)
                frame()->Text(x, y, text, ink, scale);
            delay = 60;
            break;
        }
        for (int f = 0; f < 6; ++f) {
            TPixelCanvas *c = frame();
            if (word == 1)
                c->Frame(0, 0, 64, 32, 2, f % 2 ? White : ink);
            if (word == 2)
                c->FillPolygon(Star(56, 8, 8, f % 2 ? 8 : 5, 2.5), Yellow);
            if (f < 4 || word != 0)
                c->Text((64 - width) / 2, y, text, f % 2 && word == 2 ? White : ink, scale);
        }
        delay = 250;
        break;
    }
    }
    return Frames(std::move(frames), delay);
}
