// Moving and resizing a region canvas with the mouse.
#include "uRegionImage.h"

#include <QMouseEvent>

// Corners are tested before edges, because the edge tests look at one coordinate only. With a band
// of 5 on a 100 by 50 control, (97, 2) is the top right corner and (97, 20) the right edge. The
// comparisons are strict at the inner border, so (5, 20) belongs to no zone. The right and bottom
// tests have no outer limit.
TRegionImage::TZone TRegionImage::ZoneAt(int x, int y, int w, int h)
{
    const int e = EdgeBand;
    if (x >= w - e && y >= h - e)
        return ZoneBottomRight;
    if (x > 0 && x < e && y > 0 && y < e)
        return ZoneTopLeft;
    if (x > w - e && x < w && y > 0 && y < e)
        return ZoneTopRight;
    if (x > 0 && x < e && y > h - e && y < h)
        return ZoneBottomLeft;
    if (x > e && x < w - e && y > e && y < h - e)
        return ZoneMove;
    if (x > 0 && x < e)
        return ZoneLeft;
    if (y > 0 && y < e)
        return ZoneTop;
    if (x >= w - e)
        return ZoneRight;
    if (y >= h - e)
        return ZoneBottom;
    return ZoneNone;
}

void TRegionImage::UpdateCursor(TZone zone)
{
    switch (zone) {
    case ZoneBottomRight:
    case ZoneTopLeft:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case ZoneTopRight:
    case ZoneBottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case ZoneMove:
        setCursor(Qt::SizeAllCursor);
        break;
    case ZoneLeft:
    case ZoneRight:
        setCursor(Qt::SizeHorCursor);
        break;
    case ZoneTop:
    case ZoneBottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case ZoneNone:
        unsetCursor();
        break;
    }
}

void TRegionImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick(*this);
}

void TRegionImage::mousePressEvent(QMouseEvent *event)
{
    if (m_previewing || event->button() != Qt::LeftButton)
        return;
    // Selecting comes before the check for editing, so a canvas that cannot be edited still
    // reports the click through OnSelect.
    SetSelected(true);
    if (OnSelect)
        OnSelect(*this);
    if (!m_editable || !m_selected)
        return;
    const QPoint at = event->position().toPoint();
    // The zone is that of the press point, also when no move was seen before it.
    m_zone = ZoneAt(at.x(), at.y(), width(), height());
    // From here until the release m_zone stays fixed, since mouseMoveEvent looks for a new zone
    // only while nothing is dragged. m_down is in the control's coordinates, m_downGeometry in the
    // parent's.
    m_dragging = true;
    m_down = at;
    m_downGeometry = geometry();
    if (m_zone == ZoneNone)
        setCursor(Qt::DragMoveCursor);
}

void TRegionImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_dragging) {
        if (m_previewing) {
            unsetCursor();
            return;
        }
        if (!m_editable)
            return;
        m_zone = ZoneAt(at.x(), at.y(), width(), height());
        UpdateCursor(m_zone);
        return;
    }
    Drag(at.x() - m_down.x(), at.y() - m_down.y());
    update();
}

// The offsets mean two things. Moving the origin (left, top, whole control) brings the press point
// back under the pointer, so each offset is a fresh step added to the present geometry. Right and
// bottom drags leave the origin alone, so the offset is the total since the press and is added to
// the pressed size.
void TRegionImage::Drag(int dx, int dy)
{
    switch (m_zone) {
    case ZoneMove: {
        // Moves are relative: the control follows the pointer, which then sits at the press
        // point again.
        int left = x() + dx;
        // Bounds are inclusive: with a right bound of 99, a control 30 wide stops at 70, its last
        // column being 70 + 29.
        if (left < BoundLeft())
            left = BoundLeft();
        else if (left + width() - 1 > BoundRight())
            left = BoundRight() - width() + 1;
        int top = y() + dy;
        if (top < BoundTop())
            top = BoundTop();
        else if (top + height() - 1 > BoundBottom())
            top = BoundBottom() - height() + 1;
        move(left, top);
        break;
    }
    case ZoneBottomRight:
        DragRightEdge(dx);
        DragBottomEdge(dy);
        break;
    case ZoneRight:
        DragRightEdge(dx);
        break;
    case ZoneBottom:
        DragBottomEdge(dy);
        break;
    case ZoneLeft:
        DragLeftEdge(dx);
        break;
    case ZoneTop:
        DragTopEdge(dy);
        break;
    case ZoneTopLeft:
        DragLeftEdge(dx);
        DragTopEdge(dy);
        break;
    case ZoneTopRight:
        DragTopEdge(dy);
        DragRightEdge(dx);
        break;
    case ZoneBottomLeft:
        DragLeftEdge(dx);
        DragBottomEdge(dy);
        break;
    case ZoneNone:
        break;
    }
}

// The minimum is applied here because setGeometry would enforce it by pushing the right edge
// outwards. From x 20, width 40 and minimum 10, a step of 35 leaves only 5, so the left edge stops
// at 59 + 1 - 10 = 50.
void TRegionImage::DragLeftEdge(int dx)
{
    QRect g = geometry();
    const int least = minimumWidth();
    if (g.x() + dx < BoundLeft()) {
        g.setLeft(BoundLeft());
    } else if (g.width() - dx < least) {
        // The right edge stays where it is.
        g.setLeft(g.right() + 1 - least);
    } else {
        g.setLeft(g.x() + dx);
    }
    setGeometry(g);
}

void TRegionImage::DragTopEdge(int dy)
{
    QRect g = geometry();
    const int least = minimumHeight();
    if (g.y() + dy < BoundTop())
        g.setTop(BoundTop());
    else if (g.height() - dy < least)
        g.setTop(g.bottom() + 1 - least);
    else
        g.setTop(g.y() + dy);
    setGeometry(g);
}

void TRegionImage::DragRightEdge(int dx)
{
    // Counts from the width at the press: 50 wide, offsets of 10 and then 15 give 60 and 65, not
    // 75.
    const int wanted = m_downGeometry.width() + dx;
    if (wanted <= BoundLeft())
        return;
    // The width whose last column lies on the right bound: from x 10 to a bound of 99 that is 90.
    const int fit = BoundRight() - x() + 1;
    resize(x() + wanted > BoundRight() ? fit : wanted, height());
}

void TRegionImage::DragBottomEdge(int dy)
{
    const int wanted = m_downGeometry.height() + dy;
    if (wanted <= BoundTop())
        return;
    const int fit = BoundBottom() - y() + 1;
    resize(width(), y() + wanted > BoundBottom() ? fit : wanted);
}

void TRegionImage::SnapToLedPixels()
{
    if (m_zoom < 2)
        return;
    // At zoom 4, 10 becomes 12 and 12 stays.
    const auto up = [z = m_zoom](int v) { return v % z == 0 ? v : (v / z + 1) * z; };
    QRect g(up(x()), up(y()), up(width()), up(height()));
    // Rounding up must not carry the control past its bounds: it is pulled back in whole
    // LED pixels.
    const int room = (m_bounds.width()) * m_zoom;
    const int roomY = (m_bounds.height()) * m_zoom;
    // Sizes are cut before positions, as the pull-back from the right and bottom depends on them.
    // The left and top bounds come last and so win.
    if (g.width() > room)
        g.setWidth(room);
    if (g.height() > roomY)
        g.setHeight(roomY);
    if (g.right() > BoundRight())
        g.moveLeft(BoundRight() - g.width() + 1);
    if (g.bottom() > BoundBottom())
        g.moveTop(BoundBottom() - g.height() + 1);
    if (g.x() < BoundLeft())
        g.moveLeft(BoundLeft());
    if (g.y() < BoundTop())
        g.moveTop(BoundTop());
    setGeometry(g);
}

void TRegionImage::mouseReleaseEvent(QMouseEvent *)
{
    if (m_previewing)
        return;
    const bool dragged = m_dragging;
    m_dragging = false;
    unsetCursor();
    SnapToLedPixels();
    // Compared after snapping, so a move that snaps back to its start is not reported: at zoom 8,
    // from 8 to 3 rounds up to 8 again.
    if (dragged && m_zone == ZoneMove && pos() != m_downGeometry.topLeft() && OnMoved)
        OnMoved(*this);
    UpdateContentSize();
    RaiseResized();
}
