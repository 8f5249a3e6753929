#include "uOverlap.h"

#include <algorithm>

namespace EntryAnimation {

QRectF WipeStrip(int width, int height, bool vertical, int direction, int n)
{
    if (vertical)
        return direction > 0 ? QRectF(0, 0, width, n) : QRectF(0, height - n, width, n);
    return direction > 0 ? QRectF(0, 0, n, height) : QRectF(width - n, 0, n, height);
}

const QImage *Overlap::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int size = m_vertical ? Height() : Width();
    if (n > size + 1) {
        SetDone(true);
        return nullptr;
    }
    Reveal(WipeStrip(Width(), Height(), m_vertical, m_direction, n));
    return &OutputBitmap();
}

const QImage *Laser::GetOutputBitmap()
{
    const int n = BeginFrame();
    if (n > (m_vertical ? Height() - 1 : Width() - 1))
        return nullptr;
    Reveal(WipeStrip(Width(), Height(), m_vertical, m_direction, n));
    DrawBeams(n);
    return &OutputBitmap();
}

void Laser::DrawBeams(int n)
{
    const QImage &picture = Picture();
    QImage &out = OutputBitmap();
    const QRgb background = Background();
    const int w = Width();
    const int h = Height();
    if (m_vertical) {
        // Column i: the pixel on the leading row shines down (or up) to the far edge.
        const int row = m_direction > 0 ? n : h - n;
        const int from = m_direction > 0 ? n : 0;
        const int to = m_direction > 0 ? h - 1 : h - n;
        const auto *lead = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        for (int y = from; y <= to; ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int i = 0; i < w; ++i) {
                if (lead[i] != background)
                    line[i] = lead[i];
            }
        }
        return;
    }
    const int column = m_direction > 0 ? n : w - n;
    const int from = m_direction > 0 ? n : 0;
    const int to = m_direction > 0 ? w - 1 : w - n;
    for (int i = 0; i < h; ++i) {
        const QRgb beam = reinterpret_cast<const QRgb *>(picture.constScanLine(i))[column];
        if (beam == background)
            continue;
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(i));
        std::fill(line + from, line + to + 1, beam);
    }
}

} // namespace EntryAnimation
