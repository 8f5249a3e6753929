/*
 * Turns content, preview frames and border pages into the pixels seen on the canvas. The model's
 * calls mostly store state and ask for a repaint; paintEvent then has ComposeArea build the
 * exposed rectangle. ComposeLeds makes the picture at one pixel per LED, which is zoomed, and
 * border, grid and outline go over it in that order. LedPicture takes the same route at zoom 1
 * without grid and outline. m_backSize is derived from control size and zoom in UpdateContentSize,
 * so a change of either needs that call before the next paint.
 */
#include "uRegionImage.h"

#include "uBackgroundPreview.h"
#include "uCardLevels.h"
#include "uColorFilter.h"
#include "uProgramInfo.h"
#include "uRegionTextPainter.h"
#include "regions/uRegionInfo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTransform>

#include <cstring>

namespace {

QRgb LedBackground() { return TColorFilter::BackgroundColor().GetArgb(); }

// Entry animation of each border side (top, bottom, left, right) by border direction 1..5.
constexpr int BorderKinds[6][4] = {
    {0, 0, 0, 0},
    {2, 3, 5, 4},
    {3, 2, 4, 5},
    {49, 49, 49, 49},
    {50, 51, 53, 52},
    {51, 50, 52, 53},
};

} // namespace

TRegionImage::TRegionImage(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the widget before a paint, so paintEvent has to write each exposed pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Zones and cursors follow the pointer without a button held.
    setMouseTracking(true);
    resize(65, 17);
    for (int side = 0; side < 4; ++side) {
        auto &animator = m_borderAnimators[static_cast<std::size_t>(side)];
        animator = AnimatorImage::CreateWithMode(side);
        animator->OnFrame = [this, side](const QImage &frame, int) {
            if (!m_previewing)
                return;
            m_borderFrames[static_cast<std::size_t>(side)] = frame.copy();
            update(Sides()[static_cast<std::size_t>(side)].Area);
        };
    }
    UpdateContentSize();
}

TRegionImage::~TRegionImage()
{
    Unbind();
    StopBorderAnimators();
}

void TRegionImage::SetZoom(int zoom)
{
    if (zoom == m_zoom || zoom <= 0)
        return;
    // Divides before multiplying, so values land on whole LED pixels: 131 at zoom 2 becomes 65
    // LEDs, then 195 at zoom 3. It reads the old m_zoom, which therefore changes only after the
    // geometry is set.
    const auto rescale = [&](int value) { return zoom * (value / m_zoom); };
    const QSize limit = maximumSize();
    if (limit.width() < QWIDGETSIZE_MAX && limit.height() < QWIDGETSIZE_MAX)
        setMaximumSize(rescale(limit.width()), rescale(limit.height()));
    const QRect g = geometry();
    // The old minimum would stop the control from shrinking at a smaller zoom; UpdateContentSize
    // sets the new one.
    setMinimumSize(0, 0);
    setGeometry(rescale(g.x()), rescale(g.y()), rescale(g.width()), rescale(g.height()));
    m_zoom = zoom;
    UpdateContentSize();
    update();
}

void TRegionImage::SetSelected(bool value)
{
    if (value == m_selected)
        return;
    m_selected = value;
    m_frameColor = value ? SelectedFrameColor : UnselectedFrameColor;
    if (value)
        raise();
    update();
}

void TRegionImage::SetBoundingRect(int left, int top, int right, int bottom)
{
    // Limits the size before the geometry is read, so a control too large for the new bounds is
    // cut down first and then shifted. With LEDs 0 to 63 at zoom 2, BoundRight is 127, and a
    // control 40 wide that sticks out moves to x 88.
    SetCanvasBounds(QRect(QPoint(left, top), QPoint(right, bottom)));
    QRect g = geometry();
    if (g.x() < BoundLeft())
        g.moveLeft(BoundLeft());
    if (g.y() < BoundTop())
        g.moveTop(BoundTop());
    if (g.right() > BoundRight())
        g.moveLeft(BoundRight() - g.width() + 1);
    if (g.bottom() > BoundBottom())
        g.moveTop(BoundBottom() - g.height() + 1);
    move(g.topLeft());
    if (OnMoved)
        OnMoved(*this);
}

void TRegionImage::SetFlashBorderEnabled(bool value)
{
    if (value == m_flashBorderEnabled)
        return;
    m_flashBorderEnabled = value;
    UpdateContentSize();
    RaiseResized();
    update();
}

void TRegionImage::SetFlashBorderBitmap(const QImage &pattern)
{
    m_borderPattern = pattern.copy();
    m_borderPages.clear();
    if (!pattern.isNull()) {
        const TLedBitmap stored(pattern);
        const auto turned = [&stored](int degrees) { return TLedBitmap(stored.transformed(QTransform().rotate(degrees))); };
        // The order is the side index (top, bottom, left, right) that drawing and animating rely
        // on. Quarter turns swap width and height: a pattern 8 wide and 2 high gives side pages 2
        // wide and 8 high, matching thickness 2.
        m_borderPages = {stored, turned(180), turned(270), turned(90)};
    }
    // ShownBorderPages compares just page count and colours, so without this a second pattern
    // would still show the pages of the first.
    m_shownBorderPages.clear();
    UpdateContentSize();
    RaiseResized();
    update();
}

void TRegionImage::SetPreviewing(bool value)
{
    if (value == m_previewing)
        return;
    // Changed before the animators start or stop, because their frame handler drops whatever
    // arrives while this is false.
    m_previewing = value;
    if (value) {
        unsetCursor();
        StartBorderAnimators();
    } else {
        StopBorderAnimators();
        m_previewFrame = QImage();
        m_borderFrames = {};
    }
    update();
}

void TRegionImage::StartBorderAnimators()
{
    // Without a pattern or with a direction outside 1 to 5 no run starts, and the sides keep their
    // still pages.
    if (!m_flashBorderEnabled || m_borderPages.size() != 4 || m_borderDirection < 1 || m_borderDirection > 5)
        return;
    for (int side = 0; side < 4; ++side) {
        AnimatorImage &animator = BorderAnimator(side);
        animator.SetSpeed(m_borderSpeed * 10);
        animator.StartAnimation(BorderKinds[m_borderDirection][side], ShownBorderPages()[static_cast<std::size_t>(side)],
                                {});
    }
}

void TRegionImage::StopBorderAnimators()
{
    for (auto &animator : m_borderAnimators)
        animator->StopAnimation();
}

QSize TRegionImage::InnerLedSize() const
{
    // BorderThickness follows the pattern even while the border is off, hence the test of the
    // flag. A 64 x 32 area with thickness 2 leaves 60 x 28.
    const int t = m_flashBorderEnabled ? BorderThickness() : 0;
    return QSize(qMax(0, m_backSize.width() - 2 * t), qMax(0, m_backSize.height() - 2 * t));
}

void TRegionImage::UpdateContentSize()
{
    const int t = BorderThickness();
    const int least = m_flashBorderEnabled && t > 0 ? 2 * t * m_zoom : 8 * m_zoom;
    setMinimumSize(least, least);
    // Read after setMinimumSize, which may have enlarged the control. Part LEDs are dropped: 131
    // pixels at zoom 2 count as 65.
    m_backSize = QSize(width() / m_zoom, height() / m_zoom);
    const QSize inner = InnerLedSize();
    // The owner may not have drawn yet: the content starts as background of the inner size.
    if (m_content.isNull() || (!m_region && m_content.size() != inner)) {
        m_content = TLedBitmap(qMax(1, inner.width()), qMax(1, inner.height()));
        m_content.fill(LedBackground());
    }
}

void TRegionImage::RaiseResized()
{
    if (OnResized)
        OnResized(*this);
}

void TRegionImage::DrawTextToBitmap(QImage &bitmap, const QString &text, const TColorLines &colourLines,
                                    bool multiLine, int spacing, const TRegionFont &font)
{
    TRegionTextPainter::DrawTextToBitmap(bitmap, text, colourLines, multiLine, spacing, font);
}

// ---- what the model shows

void TRegionImage::PlaceImage(const QRect &screenRect)
{
    setGeometry(screenRect);
    UpdateContentSize();
    update();
}

void TRegionImage::ShowImage(bool visible) { setVisible(visible); }
void TRegionImage::ShowSelected(bool selected) { SetSelected(selected); }
void TRegionImage::ShowPreviewing(bool previewing) { SetPreviewing(previewing); }

void TRegionImage::Repaint(const QImage &content)
{
    // The control keeps pixels of its own and copies the owner's over them: sharing the
    // owner's would make its next drawing copy them first, into fresh memory that the
    // system then hands in page by page.
    const bool sameLayout = m_content.size() == content.size() && m_content.format() == content.format()
                            && m_content.bytesPerLine() == content.bytesPerLine() && !content.isNull();
    // Writing to shared pixels would allocate a copy anyway, so the memcpy is used just when
    // m_content holds its pixels alone. It moves pixels only, which is why the resolution is set
    // separately.
    if (sameLayout && m_content.isDetached() && m_content.constBits() != content.constBits()) {
        std::memcpy(m_content.bits(), content.constBits(), static_cast<size_t>(content.sizeInBytes()));
        m_content.setDotsPerMeterX(content.dotsPerMeterX());
        m_content.setDotsPerMeterY(content.dotsPerMeterY());
    } else {
        m_content = content.copy();
    }
    update();
}

void TRegionImage::ShowFlashBorder(bool enabled) { SetFlashBorderEnabled(enabled); }
void TRegionImage::SetBorderSpeed(int speed) { m_borderSpeed = speed; }
void TRegionImage::SetBorderDirection(int direction) { m_borderDirection = direction; }

void TRegionImage::ShowAnimatorFrame(const QImage &frame)
{
    // A queued copy meets the m_previewing test on arrival, so a frame that comes after the
    // preview has ended is dropped.
    if (QThread::currentThread() != thread()) {
        // From another thread the frame travels as a copy; the sender never waits for the
        // interface thread (which may be waiting for it).
        QMetaObject::invokeMethod(
            this, [this, copy = frame.copy()] { ShowAnimatorFrame(copy); }, Qt::QueuedConnection);
        return;
    }
    if (!m_previewing || frame.isNull())
        return;
    m_previewFrame = frame.copy();
    update();
}

void TRegionImage::ShowStillPicture()
{
    m_previewFrame = QImage();
    update();
}

void TRegionImage::SetCanvasZoom(int zoom)
{
    // Unlike SetZoom this does not rescale position and size; PlaceImage sets them for the new
    // scale and brings the minimum size and m_backSize up to date.
    if (zoom > 0 && zoom != m_zoom) {
        m_zoom = zoom;
        setMinimumSize(0, 0);
        // The limit is the bounds at the new scale, or the next placement is cut to the old.
        if (m_bounds.isValid())
            SetCanvasBounds(m_bounds);
        update();
    }
}

void TRegionImage::SetCanvasBounds(const QRect &bounds)
{
    m_bounds = bounds;
    setMaximumSize(qMax(1, bounds.width() * m_zoom), qMax(1, bounds.height() * m_zoom));
}

// ---- painting

std::array<TRegionImage::TSide, 4> TRegionImage::Sides(QSize size, int zoom) const
{
    // The corners belong to top and bottom, which run the full width. For 64 x 32 with thickness 2
    // at zoom 1, the left side is 2 x 28 and starts at y 2.
    const int t = BorderThickness() * zoom;
    const int w = size.width();
    const int h = size.height();
    return {TSide{QRect(0, 0, w, t), 0}, TSide{QRect(0, h - t, w, t), 1}, TSide{QRect(0, t, t, h - 2 * t), 2},
            TSide{QRect(w - t, t, t, h - 2 * t), 3}};
}

TColorFilterOptions TRegionImage::ScreenColours() const
{
    if (m_region)
        return TColorFilterOptions::ForRegion(*m_region);
    if (m_program)
        return TColorFilterOptions::ForProgram(*m_program);
    return TColorFilterOptions::Disabled();
}

const std::vector<QImage> &TRegionImage::ShownBorderPages() const
{
    const TColorFilterOptions screen = ScreenColours();
    // Each paint with a border asks for these pages, so the filtered ones are kept until the
    // screen's colours change or the pattern setter clears them.
    if (m_shownBorderPages.size() == m_borderPages.size() && m_shownBorderScreen == screen)
        return m_shownBorderPages;
    m_shownBorderPages.clear();
    const TColorFilterOptions frames = screen.WithPictureThreshold();
    for (const TLedBitmap &page : m_borderPages) {
        QImage shown = TColorFilter::ApplyColorFilter(page, false, false, frames);
        TCardLevels::Show(shown, screen);
        m_shownBorderPages.push_back(std::move(shown));
    }
    m_shownBorderScreen = screen;
    return m_shownBorderPages;
}

const QImage &TRegionImage::ComposeLeds() const
{
    const QSize backSize = m_backSize.expandedTo(QSize(1, 1));
    // A new image is made when the pixels are still shared, as writing to them would first copy
    // data that the fill overwrites.
    if (m_back.size() != backSize || !m_back.isDetached())
        m_back = QImage(backSize, QImage::Format_ARGB32);
    QImage &back = m_back;
    back.fill(LedBackground());
    const bool frameShown = m_previewing && !m_previewFrame.isNull();
    const QImage &picture = frameShown ? m_previewFrame : m_content;
    if (!picture.isNull()) {
        QPainter painter(&back);
        // Puts the picture's pixels in place, alpha included, instead of blending them with the
        // fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QSize inner = InnerLedSize();
        const QRect innerArea(QPoint((m_backSize.width() - inner.width()) / 2, (m_backSize.height() - inner.height()) / 2),
                              inner);
        // A preview frame stays inside the content area; the still picture is centred on
        // the whole work bitmap, as the region drew it.
        if (frameShown)
            painter.setClipRect(innerArea);
        const QRect area = frameShown ? innerArea : QRect(QPoint(0, 0), m_backSize);
        // A picture 60 wide on an area 64 wide starts at x 2; a larger one gets a negative offset
        // and is cut about equally on both sides.
        painter.drawImage(area.x() + (area.width() - picture.width()) / 2,
                          area.y() + (area.height() - picture.height()) / 2, picture);
    }
    DrawBackgroundFrame(back);
    // What the screen's card lights: the canvas shows no colour the board cannot.
    TCardLevels::Show(back, ScreenColours());
    // This is m_back itself, and the next call overwrites it, so a caller uses or converts it
    // before composing again.
    return back;
}

void TRegionImage::DrawBorder(QImage &out, QSize size, int zoom, QPoint origin) const
{
    if (!m_flashBorderEnabled || m_borderPages.size() != 4 || BorderThickness() == 0)
        return;
    const std::vector<QImage> &pages = ShownBorderPages();
    QPainter painter(&out);
    // Coordinates are now the control's own, so a partial paint places the tiles exactly where a
    // full one does.
    painter.translate(-origin);
    const QRect shown(origin, out.size());
    for (const TSide &side : Sides(size, zoom)) {
        if (side.Area.width() <= 0 || side.Area.height() <= 0 || !side.Area.intersects(shown))
            continue;
        const auto index = static_cast<std::size_t>(side.Index);
        const QImage &frame = m_borderFrames[index];
        // While previewing, a side that has no frame yet shows its still page.
        const QImage &picture = m_previewing && !frame.isNull() ? frame : pages[index];
        QBrush brush(picture.scaled(picture.width() * zoom, picture.height() * zoom, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation));
        // Each side's tiling starts at its own corner, so the pattern is never cut across.
        brush.setTransform(QTransform::fromTranslate(side.Area.x(), side.Area.y()));
        painter.fillRect(side.Area.intersected(shown), brush);
    }
}

void TRegionImage::DrawFrame(QPainter &painter) const
{
    if (!m_showFrame)
        return;
    QPen pen(QColor::fromRgba(m_frameColor));
    pen.setWidth(m_frameWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen one pixel wide reaches one pixel past the rectangle's size, so 1 is taken off to keep
    // the right and bottom lines inside the control.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

QImage TRegionImage::ComposeImage() const
{
    QImage out;
    ComposeArea(out, QRect(QPoint(0, 0), size().expandedTo(QSize(1, 1))));
    return out;
}

void TRegionImage::ComposeArea(QImage &out, const QRect &area) const
{
    if (out.size() != area.size() || out.format() != QImage::Format_RGB32 || !out.isDetached())
        out = QImage(area.size(), QImage::Format_RGB32);
    const QImage &back = ComposeLeds();
    const QSize whole = size().expandedTo(QSize(1, 1));
    // At zoom 2 a width of 130 is exactly 65 LEDs; 131 also gives 65, fails this test and takes
    // the stretched path.
    if (whole == back.size() * m_zoom) {
        // The usual case, a whole number of LED pixels: content and grid in one pass over
        // the pixels shown, the grid drawn again over the border's.
        DrawZoomed(out, area.topLeft(), back);
        DrawBorder(out, whole, m_zoom, area.topLeft());
        if (m_flashBorderEnabled)
            for (const TSide &side : Sides(whole, m_zoom))
                DrawGrid(out, area.topLeft(), side.Area);
    } else {
        // A size between whole LED pixels (a drag under way): the content stretched over it.
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(-area.topLeft(), whole), back);
        painter.end();
        DrawBorder(out, whole, m_zoom, area.topLeft());
        DrawGrid(out, area.topLeft(), area);
    }
    // Drawn last, so the outline lies over border and grid; a preview goes without it.
    if (!m_previewing) {
        QPainter painter(&out);
        painter.translate(-area.topLeft());
        DrawFrame(painter);
    }
}

QImage TRegionImage::LedPicture() const
{
    // The conversion yields an image separate from m_back, so the border is not drawn into the
    // work bitmap.
    QImage leds = ComposeLeds().convertToFormat(QImage::Format_RGB32);
    DrawBorder(leds, leds.size(), 1, QPoint(0, 0));
    return leds;
}

void TRegionImage::paintEvent(QPaintEvent *event)
{
    // Only what is exposed: a zoomed canvas is mostly outside the scrolled view.
    const QRect area = event->rect().intersected(rect());
    if (area.isEmpty())
        return;
    // m_painted is handed in again at each paint, and its memory is reused as long as the exposed
    // size stays the same.
    ComposeArea(m_painted, area);
    QPainter painter(this);
    painter.drawImage(area.topLeft(), m_painted);
}
