/*
 * Turns shapes on a design grid into canvas pixels: points go through At, while radii and
 * thicknesses are only multiplied by the scale. The canvas does the painting; the pen keeps a
 * reference to it, so the canvas must outlive the pen.
 */
#include "uArtPen.h"

TArtPen TArtPen::Inner(double x, double y, double scale) const
{
    const TPoint origin = At(x, y);
    // The offset is in this pen's units and the scales multiply: from a pen at (10, 10) with scale
    // 2, Inner(3, 8, 0.5) starts at (16, 26) with scale 1.
    return TArtPen(m_canvas, origin.X, origin.Y, m_scale * scale);
}

std::vector<TPoint> TArtPen::Mapped(const std::vector<TPoint> &points) const
{
    std::vector<TPoint> out;
    out.reserve(points.size());
    for (const TPoint &p : points)
        out.push_back(At(p.X, p.Y));
    return out;
}

void TArtPen::Rect(double x, double y, double width, double height, std::uint8_t ink) const
{
    Polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, ink);
}

void TArtPen::Ellipse(double cx, double cy, double rx, double ry, std::uint8_t ink) const
{
    const TPoint c = At(cx, cy);
    m_canvas.FillEllipse(c.X, c.Y, rx * m_scale, ry * m_scale, ink);
}

void TArtPen::Ring(double cx, double cy, double outer, double inner, std::uint8_t ink, double from, double to) const
{
    const TPoint c = At(cx, cy);
    m_canvas.Ring(c.X, c.Y, outer * m_scale, inner * m_scale, ink, from, to);
}

void TArtPen::Line(double x0, double y0, double x1, double y1, double thickness, std::uint8_t ink) const
{
    const TPoint a = At(x0, y0);
    const TPoint b = At(x1, y1);
    m_canvas.Line(a.X, a.Y, b.X, b.Y, thickness * m_scale, ink);
}

void TArtPen::Polyline(const std::vector<TPoint> &points, double thickness, std::uint8_t ink) const
{
    m_canvas.Polyline(Mapped(points), thickness * m_scale, ink);
}

void TArtPen::Polygon(const std::vector<TPoint> &points, std::uint8_t ink) const
{
    m_canvas.FillPolygon(Mapped(points), ink);
}
