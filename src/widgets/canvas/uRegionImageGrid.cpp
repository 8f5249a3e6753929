#include "uRegionImage.h"

#include <algorithm>
#include <cstring>

// A zoomed canvas repaints its whole visible area on every keystroke and every preview
// frame: rectangles drawn one by one per grid line cost many times the pixels they cover,
// so the content, its zoom and its grid are written straight into the pixels, row by row.

namespace {

// As the raster engine stores a picture with alpha into an opaque one.
inline QRgb Opaque(QRgb colour) { return colour >= 0xFF000000u ? colour : qPremultiply(colour) | 0xFF000000u; }

// One LED row of the picture zoomed into one row of pixels starting at control column x0:
// each LED zoom pixels wide, the first of them grid where the grid shows.
void ZoomedRow(QRgb *out, int count, const QRgb *leds, int x0, int zoom, bool grid)
{
    int led = x0 / zoom;
    // The LED cut at the left edge of the area.
    int i = std::min(count, (zoom - x0 % zoom) % zoom);
    std::fill(out, out + i, Opaque(leds[led]));
    if (i > 0)
        ++led;
    const int whole = (count - i) / zoom;
    if (grid) {
        for (int n = 0; n < whole; ++n, ++led, i += zoom) {
            out[i] = TRegionImage::GridColor;
            std::fill(out + i + 1, out + i + zoom, Opaque(leds[led]));
        }
    } else {
        for (int n = 0; n < whole; ++n, ++led, i += zoom)
            std::fill(out + i, out + i + zoom, Opaque(leds[led]));
    }
    // The LED cut at the right edge.
    if (i < count) {
        out[i] = grid ? TRegionImage::GridColor : Opaque(leds[led]);
        std::fill(out + i + 1, out + count, Opaque(leds[led]));
    }
}

} // namespace

void TRegionImage::DrawZoomed(QImage &out, QPoint origin, const QImage &back) const
{
    const int z = m_zoom;
    const bool grid = z >= 2;
    const int width = out.width();
    const auto bytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    for (int row = 0; row < out.height(); ++row) {
        const int y = origin.y() + row;
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(row));
        const int phase = y % z;
        if (grid && phase == 0)
            std::fill(line, line + width, GridColor);
        else if (row > 0 && phase > (grid ? 1 : 0))
            // The same LED row as the pixel row above.
            std::memcpy(line, out.constScanLine(row - 1), bytes);
        else
            ZoomedRow(line, width, reinterpret_cast<const QRgb *>(back.constScanLine(y / z)), origin.x(), z, grid);
    }
}

void TRegionImage::DrawGrid(QImage &out, QPoint origin, const QRect &part) const
{
    if (m_zoom < 2)
        return;
    const QRect r = part.intersected(QRect(origin, out.size()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y - origin.y()));
        if (y % m_zoom == 0) {
            std::fill(line + (r.left() - origin.x()), line + (r.right() + 1 - origin.x()), GridColor);
            continue;
        }
        // The grid of one LED pixel: its top row and left column, tiled from the control's
        // origin.
        for (int x = r.left() + (m_zoom - r.left() % m_zoom) % m_zoom; x <= r.right(); x += m_zoom)
            line[x - origin.x()] = GridColor;
    }
}
