/*
 * Draws shapes, lines and text into a grid of palette indexes, where a pixel either takes the ink
 * or keeps what it had. Polygons, ellipses, rings and strokes test pixel centres (x + 0.5, y +
 * 0.5) against the outline, and their writes go through Set, which clips to the canvas, so a shape
 * may hang over an edge. The free functions build point lists that FillPolygon or Polyline can
 * draw. CosSin lies under the turned and regular shapes and keeps right angles free of rounding
 * noise.
 */
#include "uPixelCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Rows of five pixels, the leftmost in bit 4.
const std::map<char, std::array<std::uint8_t, 7>> &Glyphs()
{
    // Built on the first call and shared afterwards. A row reads as five binary digits: 0x04 is
    // 00100, the middle pixel, and 0x11 is 10001, both outer ones.
    static const std::map<char, std::array<std::uint8_t, 7>> glyphs{
        {' ', {0, 0, 0, 0, 0, 0, 0}},
        // clang-format off
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
        {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
        {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
        // clang-format on
    };
    return glyphs;
}

// Distance from a point to the nearest spot of a segment. t is where the point projects onto the
// segment; clamping it to 0..1 makes points beyond an end measure to that end, which gives strokes
// their round caps. A segment of no length takes t = 0 instead of dividing by zero, and so acts as
// a dot.
double DistanceToSegment(double px, double py, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = x0 + t * dx - px;
    const double ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// Returns 0xRRGGBB. The table follows the order of the ink constants, so ink 8 (Orange) gives
// 0xFF8000, and a new ink has to be added in both places. An index past the table gives black.
std::uint32_t InkRgb(std::uint8_t ink)
{
    static const std::uint32_t rgb[InkCount] = {
        // clang-format off
        0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
        0xFF8000, 0xFF80C0, 0x800000, 0x008000, 0x000080, 0x808080, 0x804000, 0x80C0FF,
        // clang-format on
    };
    return ink < InkCount ? rgb[ink] : 0;
}

TPixelCanvas::TPixelCanvas(int width, int height, std::uint8_t background)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), background)
{
}

// Reading off the canvas gives Black, which a caller can't tell from a dark pixel.
std::uint8_t TPixelCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Black;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void TPixelCanvas::Set(int x, int y, std::uint8_t ink)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = ink;
}

void TPixelCanvas::Fill(std::uint8_t ink) { std::fill(m_pixels.begin(), m_pixels.end(), ink); }

void TPixelCanvas::FillRect(int x, int y, int width, int height, std::uint8_t ink)
{
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i)
            Set(i, j, ink);
}

void TPixelCanvas::FillRoundedRect(int x, int y, int width, int height, int corner, std::uint8_t ink)
{
    // Two overlapping bars leave the corner squares untouched. For 10 x 8 with corner 2, the first
    // covers columns 2..7 over the full height and the second rows 2..5 over the full width.
    FillRect(x + corner, y, width - 2 * corner, height, ink);
    FillRect(x, y + corner, width, height - 2 * corner, ink);
}

void TPixelCanvas::Frame(int x, int y, int width, int height, int thickness, std::uint8_t ink)
{
    // The four bars grow inward, so the outer size stays width x height whatever the thickness.
    FillRect(x, y, width, thickness, ink);
    FillRect(x, y + height - thickness, width, thickness, ink);
    FillRect(x, y, thickness, height, ink);
    FillRect(x + width - thickness, y, thickness, height, ink);
}

void TPixelCanvas::FillPolygon(const std::vector<TPoint> &points, std::uint8_t ink)
{
    if (points.size() < 3)
        return;
    for (int y = 0; y < m_height; ++y) {
        const double cy = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint &a = points[i];
            const TPoint &b = points[(i + 1) % points.size()];
            // One end counts as inside the test and the other doesn't, so a corner lying exactly
            // on the centre line isn't counted twice where two edges pass through it. Horizontal
            // edges fail both halves, which keeps the division below from meeting zero.
            if ((a.Y <= cy && b.Y > cy) || (b.Y <= cy && a.Y > cy))
                crossings.push_back(a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as entry and exit. A square from (1,1) to (4,4) crosses row 1
        // at 1 and 4, so the centres 1.5, 2.5 and 3.5 are lit: columns 1 to 3.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int x = 0; x < m_width; ++x) {
                const double cx = x + 0.5;
                if (cx >= crossings[k] && cx < crossings[k + 1])
                    Set(x, y, ink);
            }
    }
}

void TPixelCanvas::FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t ink)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Offsets are measured in radii, so the outline is where the squares add up to 1. With
            // centre (2,2) and radius 2, pixel (0,0) gives 0.5625 + 0.5625 = 1.125 and stays out,
            // while (1,0) gives 0.625 and is lit.
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                Set(x, y, ink);
        }
}

void TPixelCanvas::Ring(double cx, double cy, double outer, double inner, std::uint8_t ink, double from, double to)
{
    // A full turn skips the angle test, so rounding at the seam can't drop pixels.
    const bool whole = to - from >= 360;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d2 = dx * dx + dy * dy;
            if (d2 > outer * outer || d2 < inner * inner)
                continue;
            if (!whole) {
                // Clockwise from 12 o'clock, in degrees.
                double angle = std::atan2(dx, -dy) * 180.0 / Pi;
                if (angle < 0)
                    angle += 360;
                // Measuring the angle from the start lets a sector pass through 12 o'clock. From
                // -90 to 90, start is 270 and span 180; a pixel at 10 degrees has offset 100 and
                // is drawn. The added 720 keeps fmod's result from going negative for starts down
                // to -720.
                const double start = std::fmod(from + 720, 360);
                const double span = to - from;
                const double offset = std::fmod(angle - start + 720, 360);
                if (offset > span)
                    continue;
            }
            Set(x, y, ink);
        }
}

void TPixelCanvas::Line(double x0, double y0, double x1, double y1, double thickness, std::uint8_t ink)
{
    // Whole coordinates lie on pixel borders. A vertical stroke of thickness 1 at x = 2.5 lights
    // column 2, but at x = 2 the centres of columns 1 and 2 are both 0.5 away, so it comes out two
    // pixels wide.
    const double half = thickness / 2;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (DistanceToSegment(x + 0.5, y + 0.5, x0, y0, x1, y1) <= half)
                Set(x, y, ink);
}

void TPixelCanvas::Polyline(const std::vector<TPoint> &points, double thickness, std::uint8_t ink)
{
    // Writing i + 1 on the left avoids the unsigned wrap of size() - 1 on an empty list. A single
    // point draws nothing, and the last point isn't joined to the first.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Line(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, thickness, ink);
}

int TPixelCanvas::TextWidth(const std::string &text, int scale)
{
    // A character takes six columns, five of glyph and one of gap, and the gap after the last is
    // taken off: "AB" at scale 2 is 2 * 6 * 2 - 2 = 22.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

int TPixelCanvas::Text(int x, int y, const std::string &text, std::uint8_t ink, int scale)
{
    int pen = x;
    for (const char c : text) {
        const auto it = Glyphs().find(c);
        // A character without a glyph, such as a lower-case letter, draws nothing but still moves
        // the pen, so the result agrees with TextWidth.
        if (it != Glyphs().end())
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (it->second[static_cast<std::size_t>(row)] & (0x10 >> col))
                        FillRect(pen + col * scale, y + row * scale, scale, scale, ink);
        pen += 6 * scale;
    }
    return TextWidth(text, scale);
}

void TPixelCanvas::Draw(const TPixelCanvas &source, int x, int y, int transparent)
{
    for (int j = 0; j < source.Height(); ++j)
        for (int i = 0; i < source.Width(); ++i) {
            const std::uint8_t ink = source.At(i, j);
            // The comparison is made in int, so the default of -1 matches no ink and the whole
            // source is copied, black included.
            if (ink != transparent)
                Set(x + i, y + j, ink);
        }
}

// Recolouring in two calls can't swap two inks, because the second call also catches the pixels
// changed by the first; a swap needs a spare ink in between.
void TPixelCanvas::Recolour(std::uint8_t from, std::uint8_t to)
{
    std::replace(m_pixels.begin(), m_pixels.end(), from, to);
}

void CosSin(double degrees, double &c, double &s)
{
    static const double h = std::sqrt(0.5);
    const double eighths = degrees / 45.0;
    // Multiples of 45 degrees come from the tables, since std::cos of a right angle in radians
    // gives a tiny non-zero value that could tip a pixel centre across an edge.
    if (eighths == std::floor(eighths)) {
        static const double cosines[8] = {1, h, 0, -h, -1, -h, 0, h};
        static const double sines[8] = {0, h, 1, h, 0, -h, -1, -h};
        // The remainder of a negative number is negative in C++, hence the added 8: -90 degrees
        // gives -2, then 6, so cosine 0 and sine -1.
        const int k = ((static_cast<int>(eighths) % 8) + 8) % 8;
        c = cosines[k];
        s = sines[k];
        return;
    }
    c = std::cos(degrees * Pi / 180.0);
    s = std::sin(degrees * Pi / 180.0);
}

std::vector<TPoint> Turned(const std::vector<TPoint> &points, double cx, double cy, double degrees)
{
    double c = 1, s = 0;
    CosSin(degrees, c, s);
    std::vector<TPoint> out;
    out.reserve(points.size());
    for (const TPoint &p : points) {
        const double dx = p.X - cx;
        const double dy = p.Y - cy;
        // Screen coordinates: y grows downward, so this turns clockwise.
        out.push_back({cx + dx * c - dy * s, cy + dx * s + dy * c});
    }
    return out;
}

std::vector<TPoint> Moved(const std::vector<TPoint> &points, double dx, double dy)
{
    std::vector<TPoint> out = points;
    for (TPoint &p : out) {
        p.X += dx;
        p.Y += dy;
    }
    return out;
}

// Scales about (0, 0), not about the shape's centre, so a shape drawn elsewhere also shifts: (4,
// 2) by 3 becomes (12, 6). Scale before using Moved if the final position matters.
std::vector<TPoint> Scaled(const std::vector<TPoint> &points, double factor)
{
    std::vector<TPoint> out = points;
    for (TPoint &p : out) {
        p.X *= factor;
        p.Y *= factor;
    }
    return out;
}

std::vector<TPoint> Star(double cx, double cy, int corners, double outer, double inner, double degrees)
{
    std::vector<TPoint> points;
    for (int i = 0; i < corners * 2; ++i) {
        double c = 1, s = 0;
        // Angle 0 points right, so the -90 puts the first tip at the top. Tips and notches
        // alternate at half the corner spacing: five corners step by 36 degrees.
        CosSin(degrees + i * 180.0 / corners - 90, c, s);
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * c, cy + r * s});
    }
    return points;
}

std::vector<TPoint> RegularPolygon(double cx, double cy, int corners, double radius, double degrees)
{
    std::vector<TPoint> points;
    for (int i = 0; i < corners; ++i) {
        double c = 1, s = 0;
        // The first corner is at the top, so a four-cornered polygon stands on its tip unless it
        // is turned by 45 degrees.
        CosSin(degrees + i * 360.0 / corners - 90, c, s);
        points.push_back({cx + radius * c, cy + radius * s});
    }
    return points;
}

// The new state is also the result: state 1 becomes 270369. Zero would map to itself for ever,
// which is why the constructor replaces a zero seed with 1.
std::uint32_t TSeeded::Next()
{
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}
