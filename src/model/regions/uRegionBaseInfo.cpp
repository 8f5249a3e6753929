/*
 * Moves and resizes a region while keeping it inside its owner's inclusive bounding rectangle. The
 * four public setters share one routine for positions and one for sizes, chosen by axis, and
 * Reclamp repairs both after the bounds themselves changed. Results reach the canvas through
 * MoveImage, the project through m_onChanged, and the editor's fields through RaiseBaseInfoChanged
 * when the value kept differs from the one requested.
 */
#include "regions/uRegionBaseInfo.h"

#include "regions/uRegionInfo.h"

namespace {

// The bounds of one axis of an inclusive rectangle.
struct TSpan
{
    int Low;
    int High;
};

} // namespace

void TRegionBaseInfo::SetX(int value) { SetPosition(Axis::Horizontal, value); }
void TRegionBaseInfo::SetY(int value) { SetPosition(Axis::Vertical, value); }
void TRegionBaseInfo::SetWidth(int value) { SetExtent(Axis::Horizontal, value); }
void TRegionBaseInfo::SetHeight(int value) { SetExtent(Axis::Vertical, value); }

void TRegionBaseInfo::SetPosition(Axis axis, int value)
{
    int &pos = axis == Axis::Horizontal ? m_x : m_y;
    // Without an owner there are no bounds to apply, so the value is stored as given and no
    // handler is called.
    if (!m_owner) {
        pos = value;
        return;
    }
    if (value == pos)
        return;
    const QRect &b = m_owner->BoundingRect();
    const TSpan span = axis == Axis::Horizontal ? TSpan{b.left(), b.right()} : TSpan{b.top(), b.bottom()};
    const int extent = axis == Axis::Horizontal ? m_width : m_height;
    int clamped = value;
    // With bounds 0 to 63 and a width of 16, a request for 60 would end at 75, so the position
    // becomes 48.
    if (clamped + extent - 1 > span.High)
        clamped = span.High - extent + 1;
    // A region wider than its bounds (a screen that shrank) still starts at the low edge.
    if (clamped < span.Low)
        clamped = span.Low;
    const bool moved = clamped != pos;
    pos = clamped;
    m_owner->MoveImage();
    // A clamped move is still a change of the project; the editor also refreshes its fields.
    if (moved)
        RaiseChanged(m_onChanged, this);
    if (clamped != value)
        m_owner->RaiseBaseInfoChanged();
}

void TRegionBaseInfo::SetExtent(Axis axis, int value)
{
    int &extent = axis == Axis::Horizontal ? m_width : m_height;
    if (value == extent)
        return;
    extent = value;
    RaiseChanged(m_onChanged, this);
    if (!m_owner)
        return;
    const QRect &b = m_owner->BoundingRect();
    const int pos = axis == Axis::Horizontal ? m_x : m_y;
    const int high = axis == Axis::Horizontal ? b.right() : b.bottom();
    // A resize gives way in size, not position: at 50 with a high edge of 63, a request for 20 is
    // cut to 14.
    if (pos + extent - 1 > high)
        extent = high - pos + 1;
    m_owner->MoveImage();
    if (extent != value)
        m_owner->RaiseBaseInfoChanged();
}

void TRegionBaseInfo::Reclamp()
{
    // A negative size is the initial -1, meaning that the region has not been placed yet.
    if (!m_owner || m_width < 0 || m_height < 0)
        return;
    const QRect &b = m_owner->BoundingRect();
    const int oldX = m_x, oldY = m_y, oldW = m_width, oldH = m_height;
    // Sizes shrink before positions are computed from them. In bounds 0 to 63, x 40 with width 80
    // becomes width 64 and then x 0. Empty bounds leave the size alone.
    if (b.width() > 0 && m_width > b.width())
        m_width = b.width();
    if (b.height() > 0 && m_height > b.height())
        m_height = b.height();
    if (m_x + m_width - 1 > b.right())
        m_x = b.right() - m_width + 1;
    if (m_x < b.left())
        m_x = b.left();
    if (m_y + m_height - 1 > b.bottom())
        m_y = b.bottom() - m_height + 1;
    if (m_y < b.top())
        m_y = b.top();
    // The fields were written directly, so a change on several axes is announced once, and no
    // change not at all.
    if (oldX == m_x && oldY == m_y && oldW == m_width && oldH == m_height)
        return;
    m_owner->MoveImage();
    RaiseChanged(m_onChanged, this);
    m_owner->RaiseBaseInfoChanged();
}
