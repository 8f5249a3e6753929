/*
 * Hides a shrinking part of the picture frame by frame, in two phases that share the counters m_a
 * and m_b. Frame 1 sets both and later frames step them, so GetOutputBitmap has to be called once
 * per frame, in order. A nullptr result means that nothing is left to cover.
 */
#include "uPageTurning.h"

namespace EntryAnimation {

namespace {

QPolygonF Polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

} // namespace

const QImage *PageTurning::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int w = Width();
    const int h = Height();
    if (n == 1) {
        m_a = h;
        m_b = m_left ? w : 0;
    }
    --m_a;
    // With W = 200 and H = 100, m_a runs from 99 to 1 in frames 1 to 99. Frame 100 finds it at 0,
    // falls through and already draws the first triangle, so no frame is lost between the phases.
    if (m_a > 0) {
        if (m_left)
            CoverPolygons({Polygon({{0, 0}, {qreal(w), 0}, {qreal(w), qreal(m_a)}, {0, qreal(h)}})});
        else
            CoverPolygons({Polygon({{0, 0}, {qreal(w), 0}, {qreal(w), qreal(h)}, {0, qreal(m_a)}})});
        return &OutputBitmap();
    }
    m_b += m_left ? -1 : 1;
    if (m_left ? m_b <= 0 : m_b >= w)
        return nullptr;
    if (m_left)
        CoverPolygons({Polygon({{0, 0}, {qreal(m_b), 0}, {0, qreal(h)}})});
    else
        CoverPolygons({Polygon({{qreal(m_b), 0}, {qreal(w), 0}, {qreal(w), qreal(h)}})});
    return &OutputBitmap();
}

const QImage *Scallops::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int hw = Width() / 2;
    if (n == 1) {
        m_a = m_open ? 0 : Height();
        m_b = m_open ? hw : 0;
    }
    return m_open ? Opening(hw) : Closing(hw);
}

const QImage *Scallops::Opening(int hw)
{
    const qreal w = Width();
    const qreal h = Height();
    --m_b;
    // W = 100 and H = 50 give 49 frames here, then 49 more with m_a from 1 to 49. Afterwards m_b
    // keeps falling below 0, which holds this branch closed.
    if (m_b > 0) {
        // A V opens from the bottom centre.
        CoverPolygons({Polygon({{0, 0}, {qreal(m_b), 0}, {qreal(hw), h}, {0, h}}),
                       Polygon({{w - m_b, 0}, {w, 0}, {w, h}, {qreal(hw), h}})});
        return &OutputBitmap();
    }
    ++m_a;
    if (m_a >= Height())
        return nullptr;
    CoverPolygons({Polygon({{0, qreal(m_a)}, {qreal(hw), h}, {0, h}}), Polygon({{w, qreal(m_a)}, {w, h}, {qreal(hw), h}})});
    return &OutputBitmap();
}

const QImage *Scallops::Closing(int hw)
{
    const qreal w = Width();
    const qreal h = Height();
    --m_a;
    if (m_a > 0) {
        // Triangles open from the bottom corners.
        CoverPolygons({Polygon({{0, 0}, {qreal(hw), 0}, {qreal(hw), h}, {0, qreal(m_a)}}),
                       Polygon({{qreal(hw), 0}, {w, 0}, {w, qreal(m_a)}, {qreal(hw), h}})});
        return &OutputBitmap();
    }
    ++m_b;
    if (m_b >= hw)
        return nullptr;
    CoverPolygons({Polygon({{qreal(m_b), 0}, {qreal(hw), 0}, {qreal(hw), h}}),
                   Polygon({{qreal(hw), 0}, {w - m_b, 0}, {qreal(hw), h}})});
    return &OutputBitmap();
}

} // namespace EntryAnimation
