#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The picture library's drawing surface: a small grid of palette indexes, drawn on or off
// with no smoothing (LED pixels are lit or dark), in plain arithmetic so that the same
// source always gives the same bytes on every machine.
struct TPoint
{
    double X = 0;
    double Y = 0;
};

// The palette every library picture uses: black (off) and the colours LED boards show.
inline constexpr std::uint8_t Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6,
                              White = 7, Orange = 8, Pink = 9, DarkRed = 10, DarkGreen = 11, Navy = 12, Grey = 13,
                              Brown = 14, Sky = 15, InkCount = 16;

std::uint32_t InkRgb(std::uint8_t ink);

class TPixelCanvas
{
public:
    TPixelCanvas(int width, int height, std::uint8_t background = Black);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint8_t At(int x, int y) const;
    const std::vector<std::uint8_t> &Pixels() const { return m_pixels; }

    void Set(int x, int y, std::uint8_t ink);
    void Fill(std::uint8_t ink);
    void FillRect(int x, int y, int width, int height, std::uint8_t ink);
    void Frame(int x, int y, int width, int height, int thickness, std::uint8_t ink);
    // A filled rectangle whose corners are cut by Corner pixels each way.
    void FillRoundedRect(int x, int y, int width, int height, int corner, std::uint8_t ink);
    // Pixels whose centre lies inside the polygon (even-odd rule).
    void FillPolygon(const std::vector<TPoint> &points, std::uint8_t ink);
    void FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t ink);
    void FillCircle(double cx, double cy, double r, std::uint8_t ink) { FillEllipse(cx, cy, r, r, ink); }
    // Between two radii; with an angle range (degrees, clockwise from 12 o'clock) only that
    // sector.
    void Ring(double cx, double cy, double outer, double inner, std::uint8_t ink, double from = 0, double to = 360);
    // A stroke of Thickness with round ends.
    void Line(double x0, double y0, double x1, double y1, double thickness, std::uint8_t ink);
    void Polyline(const std::vector<TPoint> &points, double thickness, std::uint8_t ink);
    // Text in the built-in 5 x 7 font, each font pixel Scale x Scale; returns the width.
    int Text(int x, int y, const std::string &text, std::uint8_t ink, int scale = 1);
    static int TextWidth(const std::string &text, int scale = 1);
    // Copies Source with its top left at (X, Y); pixels of Transparent are skipped.
    void Draw(const TPixelCanvas &source, int x, int y, int transparent = -1);
    // Every pixel of From becomes To.
    void Recolour(std::uint8_t from, std::uint8_t to);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

// Geometry helpers: points turned about a centre (degrees clockwise), moved, scaled.
std::vector<TPoint> Turned(const std::vector<TPoint> &points, double cx, double cy, double degrees);
std::vector<TPoint> Moved(const std::vector<TPoint> &points, double dx, double dy);
std::vector<TPoint> Scaled(const std::vector<TPoint> &points, double factor);
// A regular polygon or star: Corners points at radius R (and r between them for a star).
std::vector<TPoint> Star(double cx, double cy, int corners, double outer, double inner, double degrees = 0);
std::vector<TPoint> RegularPolygon(double cx, double cy, int corners, double radius, double degrees = 0);
// Exact for multiples of 45 degrees.
void CosSin(double degrees, double &c, double &s);

// A small deterministic random sequence (the same on every machine).
class TSeeded
{
public:
    explicit TSeeded(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    std::uint32_t Next();
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }

private:
    std::uint32_t m_state;
};
