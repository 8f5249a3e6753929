#pragma once

#include "uPixelCanvas.h"

#include <vector>

// Draws a shape designed on its own grid (a pictogram on 32 x 32 units, say) into a canvas
// at an offset and a scale, so that one design serves a small icon and the middle of a
// large sign alike. Sizes and thicknesses scale with the shape.
class TArtPen
{
public:
    explicit TArtPen(TPixelCanvas &canvas, double x = 0, double y = 0, double scale = 1)
        : m_canvas(canvas), m_x(x), m_y(y), m_scale(scale)
    {
    }

    TPixelCanvas &Canvas() const { return m_canvas; }
    // The same canvas, moved by (X, Y) units and scaled by Scale.
    TArtPen Inner(double x, double y, double scale) const;

    void Rect(double x, double y, double width, double height, std::uint8_t ink) const;
    void Disc(double cx, double cy, double r, std::uint8_t ink) const { Ellipse(cx, cy, r, r, ink); }
    void Ellipse(double cx, double cy, double rx, double ry, std::uint8_t ink) const;
    void Ring(double cx, double cy, double outer, double inner, std::uint8_t ink, double from = 0,
              double to = 360) const;
    void Line(double x0, double y0, double x1, double y1, double thickness, std::uint8_t ink) const;
    void Polyline(const std::vector<TPoint> &points, double thickness, std::uint8_t ink) const;
    void Polygon(const std::vector<TPoint> &points, std::uint8_t ink) const;

private:
    TPoint At(double x, double y) const { return {m_x + x * m_scale, m_y + y * m_scale}; }
    std::vector<TPoint> Mapped(const std::vector<TPoint> &points) const;

    TPixelCanvas &m_canvas;
    double m_x;
    double m_y;
    double m_scale;
};
