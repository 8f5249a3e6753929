/*
 * Computes a shape about the picture's centre, or a grid of bars, and hands it to Reveal or to the
 * Cover calls. Box, Rhombus and the crosses need nothing but the frame number. Animator33 stores
 * its cell and bar sizes on frame 1 and narrows the bars on every call, so its frames must come in
 * order.
 */
#include "uShapes.h"

#include <QPainter>

#include <cmath>

namespace EntryAnimation {

const QImage *Box::GetOutputBitmap()
{
    const int n = BeginFrame();
    const qreal w = Width();
    const qreal h = Height();
    const qreal longest = qMax(w, h);
    if (m_expand) {
        if (longest < 2 * n)
            return nullptr;
        Reveal(QRectF(w / 2 - n, h / 2 - n, 2 * n, 2 * n));
    } else {
        if (n > longest / 2 + 1)
            return nullptr;
        CoverRects({QRectF(n, n, w - 2 * n, h - 2 * n)});
    }
    return &OutputBitmap();
}

const QImage *Rhombus::GetOutputBitmap()
{
    const int n = BeginFrame();
    const qreal w = Width();
    const qreal h = Height();
    if (m_expand) {
        // The diamond takes in the corners at n = (W + H) / 2, which the longer side never falls
        // short of: frame 150 of 200 at 200 x 100.
        if (n > qMax(Width(), Height()))
            return nullptr;
        Reveal({QPolygonF({{w / 2 - n, h / 2}, {w / 2, h / 2 - n}, {w / 2 + n, h / 2}, {w / 2, h / 2 + n}})});
    } else {
        if (n > qMin(Width(), Height()))
            return nullptr;
        // The half diagonals are W - n and H - n, so the shape starts just round the corners and
        // is flat at n = min(W, H).
        CoverPolygons({QPolygonF({{n - w / 2, h / 2},
                                  {w / 2, n - h / 2},
                                  {3 * w / 2 - n, h / 2},
                                  {w / 2, 3 * h / 2 - n}})});
    }
    return &OutputBitmap();
}

std::vector<QPolygonF> CrossArms(qreal width, qreal height, qreal scale)
{
    if (scale <= 0)
        return {};
    const QPointF centre(width / 2, height / 2);
    const auto arm = [&](qreal x, qreal y, qreal w, qreal h) {
        return QPolygonF(QRectF(centre.x() + x * scale, centre.y() + y * scale, w * scale, h * scale));
    };
    return {arm(-3, -1, 6, 2), arm(-1, -3, 2, 6)};
}

const QImage *Animator39::GetOutputBitmap()
{
    const int n = BeginFrame();
    if (qMax(Width(), Height()) < 2 * n)
        return nullptr;
    Reveal(CrossArms(Width(), Height(), n));
    return &OutputBitmap();
}

const QImage *Animator40::GetOutputBitmap()
{
    // The whole picture is drawn over the last frame, so no clearing is needed.
    const int n = AdvanceFrame();
    const int longest = qMax(Width(), Height());
    if (longest < 3 * n)
        return nullptr;
    // A longest side of 200 gives scales from 65 down to 0, and CrossArms returns no arms for that
    // last frame.
    const int scale = longest / 3 - n;
    CoverPolygons(CrossArms(Width(), Height(), scale));
    return &OutputBitmap();
}

const QImage *Animator33::GetOutputBitmap()
{
    const int n = BeginFrame();
    if (n == 1) {
        m_cellWidth = Width() / 10 + 1;
        m_cellHeight = Height() / 10 + 1;
        m_bar = m_cellWidth;
    }
    // Width 100 gives cells of 11 and bars of 9, 7, 5, 3, 1 and -1; a cell of 12 ends at 0
    // instead.
    m_bar -= 2;
    if (m_bar < -1)
        return nullptr;
    std::vector<QRectF> bars;
    bars.reserve(110);
    // Odd rows centre the bar in its cell, even rows on the cell's left border. That shift is why
    // a row has 11 bars: at width 99 the last even one starts at 96 on frame 1.
    const int oddShift = static_cast<int>(std::ceil((m_cellWidth - m_bar) / 2.0));
    const int evenShift = static_cast<int>(std::ceil(m_bar / 2.0));
    for (int i = 0; i < 10; ++i) {
        for (int b = 0; b < 11; ++b) {
            const int x = i % 2 != 0 ? b * m_cellWidth + oddShift : b * m_cellWidth - evenShift;
            bars.emplace_back(x, i * m_cellHeight, m_bar, m_cellHeight);
        }
    }
    // The last frame has bars of width -1: nothing left to cover.
    CoverRects(bars);
    return &OutputBitmap();
}

} // namespace EntryAnimation
