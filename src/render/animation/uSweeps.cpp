/*
 * Works out from the frame number the part of the picture to show and passes it to Reveal. The two
 * sweeps move a pair of points along the border and join them to the centre through TwoHands,
 * while CornerCover scales a rectangle or a triangle from one corner. nullptr comes back once n is
 * past the last frame.
 */
#include "uSweeps.h"

#include <array>

namespace EntryAnimation {

namespace {

// The two five-point polygons of a sweep.
std::vector<QPolygonF> TwoHands(const std::array<QPointF, 5> &first, const std::array<QPointF, 5> &second)
{
    return {QPolygonF(QList<QPointF>(first.begin(), first.end())), QPolygonF(QList<QPointF>(second.begin(), second.end()))};
}

} // namespace

const QImage *Animator27::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int w = Width();
    const int h = Height();
    if (n > w + h)
        return nullptr;
    // The centre on whole pixels.
    const int hw = w / 2;
    const int hh = h / 2;
    const QPointF c(hw, hh);
    QPointF p1, p2, p3, q1, q2, q3;
    // At 200 x 100 the p side runs left along the bottom, is at (0, 50) on frame 150 and reaches
    // the top centre on frame 300, with q opposite. Points not needed yet sit on the moving one,
    // so the polygon keeps its five points.
    if (n < w / 2) {
        p1 = p2 = p3 = QPointF(hw - n, h);
        q1 = q2 = q3 = QPointF(hw + n, 0);
    } else if (n < w / 2 + h) {
        p1 = QPointF(0, h);
        p2 = p3 = QPointF(0, hw + h - n);
        q1 = QPointF(w, 0);
        q2 = q3 = QPointF(w, n - hw);
    } else {
        const qreal past = n - hw - h;
        p1 = QPointF(0, h);
        p2 = QPointF(0, 0);
        p3 = QPointF(past, 0);
        q1 = QPointF(w, 0);
        q2 = QPointF(w, h);
        q3 = QPointF(w - past, h);
    }
    Reveal(TwoHands({c, QPointF(hw, h), p1, p2, p3}, {c, QPointF(hw, 0), q1, q2, q3}));
    return &OutputBitmap();
}

const QImage *Animator28::GetOutputBitmap()
{
    const int n = BeginFrame();
    const qreal w = Width();
    const qreal h = Height();
    if (n > Width() + Height())
        return nullptr;
    // Here the centre may lie on a half pixel: a width of 101 gives 50.5, where Animator27 takes
    // 50.
    const qreal hw = w / 2;
    const QPointF c(hw, h / 2);
    QPointF p1, p2, p3, q1, q2, q3;
    if (n < Width() / 2) {
        p1 = p2 = p3 = QPointF(hw - n, 0);
        q1 = q2 = q3 = QPointF(hw + n, h);
    } else if (n < hw + h) {
        p1 = QPointF(0, 0);
        p2 = p3 = QPointF(0, n - hw);
        q1 = QPointF(w, h);
        q2 = q3 = QPointF(w, h + hw - n);
    } else {
        const qreal past = n - hw - h;
        p1 = QPointF(0, 0);
        p2 = QPointF(0, h);
        p3 = QPointF(past, h);
        q1 = QPointF(w, h);
        q2 = QPointF(w, 0);
        q3 = QPointF(w - past, 0);
    }
    Reveal(TwoHands({c, QPointF(hw, 0), p1, p2, p3}, {c, QPointF(hw, h), q1, q2, q3}));
    return &OutputBitmap();
}

const QImage *CornerCover::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int shortest = qMin(Width(), Height());
    if (n > shortest)
        return nullptr;
    // Frames count from 1, so a shortest side of 0 has already returned and is not divided by.
    const qreal s = qreal(n) / shortest;
    const qreal w = Width();
    const qreal h = Height();
    const bool left = m_corner == Corner::BottomLeft || m_corner == Corner::TopLeft;
    const bool top = m_corner == Corner::TopLeft || m_corner == Corner::TopRight;
    const qreal x0 = left ? 0 : w;
    const qreal y0 = top ? 0 : h;
    const qreal dx = left ? 1 : -1;
    const qreal dy = top ? 1 : -1;
    if (!m_triangle) {
        // From a right or bottom corner the width or height comes out negative, so normalized()
        // swaps the edges.
        Reveal(QRectF(QPointF(x0, y0), QPointF(x0 + dx * s * w, y0 + dy * s * h)).normalized());
        return &OutputBitmap();
    }
    // The legs are doubled so that at s = 1 the slanted side passes through the opposite corner
    // and the whole picture shows.
    Reveal({QPolygonF({{x0, y0}, {x0 + dx * 2 * w * s, y0}, {x0, y0 + dy * 2 * h * s}})});
    return &OutputBitmap();
}

} // namespace EntryAnimation
