#include "uOverlap.h"

#include <algorithm>
#include <cstring>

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
    const QImage &picture = Picture();
    // The output is a bitmap of the picture's size (ARGB32).
    if (picture.format() != QImage::Format_ARGB32) {
        Reveal(WipeStrip(Width(), Height(), m_vertical, m_direction, n));
        DrawBeams(n);
        return &OutputBitmap();
    }
    // Every pixel is the picture's or a beam's: a beam of the background is the cleared
    // pixel, so one pass of copies makes the frame without clearing it first.
    QImage &out = WholeOutput();
    const int w = Width();
    const int h = Height();
    const auto source = [&](int y) { return reinterpret_cast<const QRgb *>(picture.constScanLine(y)); };
    const auto target = [&](int y) { return reinterpret_cast<QRgb *>(out.scanLine(y)); };
    if (m_vertical) {
        // Rows [shown, shown + n) are revealed; the others are the leading row again.
        const int shown = m_direction > 0 ? 0 : h - n;
        const int lead = m_direction > 0 ? n : h - n;
        const std::size_t bytes = std::size_t(w) * sizeof(QRgb);
        for (int y = 0; y < h; ++y)
            std::memcpy(target(y), source(y >= shown && y < shown + n ? y : lead), bytes);
        return &out;
    }
    const int column = m_direction > 0 ? n : w - n;
    const int shown = m_direction > 0 ? 0 : w - n;
    const int beamFrom = m_direction > 0 ? n : 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *from = source(y);
        QRgb *to = target(y);
        std::copy(from + shown, from + shown + n, to + shown);
        FillPixels(to + beamFrom, std::size_t(w - n), from[column]);
    }
    return &out;
}

// The frame drawn as any other: for pictures of other formats, whose cleared pixels need
// not equal the background's value.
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
