/*
 * Keeps a region's geometry, bitmap, page layout and preview in step, putting costly work off
 * until it is needed. UpdateContent lays the content out through the renderer, then RefreshImage
 * draws the current page and repaints the canvas. While loading, both only set stale flags;
 * Renderer and DrawnContent do the postponed work later. The canvas reports moves and resizes in
 * screen pixels, which are divided by the zoom before they reach the base info. A preview runs in
 * cycles, the end of one starting the next while previewing is on.
 */
#include "regions/uRegionInfo.h"

#include <QRandomGenerator>

struct TRegionInfo::TSideState
{
    QImage Content;
    std::unique_ptr<IRegionRenderer> Renderer;
    // Set once the lookup was made, even when it found nothing, so a kind without a renderer is
    // not looked up again.
    bool RendererLooked = false;
    IRegionAnimator *Animator = nullptr;
    QString CardFileName;
    // The inner size the content was last laid out for.
    QSize LaidOutInner;
    // The canvas is giving its rectangle to the model, and lays out once when done.
    bool PlacingFromImage = false;
};

namespace {

QSize InnerSizeOf(const TRegionInfo &region)
{
    const TLedRect inner = region.GetInnerRect();
    return QSize(int(inner.Width), int(inner.Height));
}

} // namespace

TRegionInfo::TRegionInfo(TRegionKind kind, int height, int width, const TRegionBaseInfo *baseInfo)
    : m_kind(static_cast<quint8>(kind)), m_baseInfo(this), m_displayInfo(this), m_flashBorder(CanvasSlot())
{
    // QRect corners are inclusive: for 64 by 32, right() is 64 and bottom() is 32.
    m_boundingRect = QRect(QPoint(0, 0), QPoint(width, height));
    if (baseInfo) {
        m_baseInfo.AssignName(baseInfo->Name());
        m_baseInfo.SetX(baseInfo->X());
        m_baseInfo.SetY(baseInfo->Y());
        m_baseInfo.SetWidth(baseInfo->Width());
        m_baseInfo.SetHeight(baseInfo->Height());
    }
    m_syncFromImage = true;
    // Off until here, so sizes copied above cannot start a layout from MoveImage. The derived
    // class is not built yet, and a virtual call would reach only this class's version.
    m_layoutOnResize = true;
}

TRegionInfo::~TRegionInfo()
{
    // A stopped run reports its end; a region on its way out must not start the next one.
    m_previewing = false;
    if (IRegionAnimator *animator = Animator())
        animator->StopAnimation();
    if (m_canvas)
        m_canvas->RegionGone();
}

TRegionInfo::TSideState &TRegionInfo::Side() const
{
    if (!m_side)
        m_side = std::make_unique<TSideState>();
    return *m_side;
}

bool TRegionInfo::HasContent() const { return m_side && !m_side->Content.isNull(); }
bool TRegionInfo::HasContentBitmap() const { return HasContent(); }
IRegionAnimator *TRegionInfo::Animator() const { return m_side ? m_side->Animator : nullptr; }

void TRegionInfo::SetAnimator(IRegionAnimator *animator)
{
    // Clearing the slot of a region without side state allocates nothing, as Animator already
    // returns null there. SetCardFileName does the same for an empty name.
    if (animator || m_side)
        Side().Animator = animator;
}

const QString &TRegionInfo::CardFileName() const
{
    static const QString none;
    return m_side ? m_side->CardFileName : none;
}

void TRegionInfo::SetCardFileName(const QString &name)
{
    if (!name.isEmpty() || m_side)
        Side().CardFileName = name;
}

TLedRect TRegionInfo::GetRect() const
{
    return TLedRect::Create(GetX(), GetY(), GetWidth(), GetHeight());
}

TLedRect TRegionInfo::GetInnerRect() const
{
    // With a pattern 4 high, a 64 by 32 region at (0, 0) has the inner rectangle (4, 4, 56, 24).
    const int t = m_flashBorder.Enabled() ? m_flashBorder.GetThickness() : 0;
    return TLedRect::Create(GetX() + t, GetY() + t, GetWidth() - 2 * t, GetHeight() - 2 * t);
}

void TRegionInfo::SetBoundingRect(const QRect &rect)
{
    m_boundingRect = rect;
    if (m_canvas)
        m_canvas->SetCanvasBounds(rect);
    // A program that shrank must not leave its regions outside.
    m_baseInfo.Reclamp();
}

void TRegionInfo::SetZoom(int value)
{
    // Zero and negative values are ignored, so the zoom stays at 1 or more.
    if (value == m_zoom || value <= 0)
        return;
    m_zoom = value;
    if (m_canvas)
        m_canvas->SetCanvasZoom(value);
    MoveImage();
}

void TRegionInfo::SetSelected(bool value)
{
    if (value == m_selected)
        return;
    m_selected = value;
    if (m_canvas)
        m_canvas->ShowSelected(value);
    // Selecting a hidden region shows it; deselecting does not hide it again.
    if (value)
        SetVisible(true);
}

void TRegionInfo::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    if (m_canvas)
        m_canvas->ShowImage(value);
    if (value)
        UpdateContent();
}

void TRegionInfo::SetName(const QString &name)
{
    if (name != m_baseInfo.Name()) {
        m_baseInfo.AssignName(name);
        // A rename in the project tree is a change of the project too.
        RaiseChanged(m_onChanged, this);
    }
    // Raised even when the name is the same, while the project change above needs a different one.
    RaiseBaseInfoChanged();
}

void TRegionInfo::AlignLeft() { m_baseInfo.SetX(0); }
// The edge itself is passed, with no width taken off, so the final position rests on how the base
// info keeps a region inside its area.
void TRegionInfo::AlignRight() { m_baseInfo.SetX(m_boundingRect.right()); }
void TRegionInfo::AlignTop() { m_baseInfo.SetY(0); }
void TRegionInfo::AlignBottom() { m_baseInfo.SetY(m_boundingRect.bottom()); }

void TRegionInfo::UpdateImageBounds()
{
    const bool sync = m_syncFromImage;
    // If the canvas reports a resize while it is being placed, ImageResized must not write the
    // rectangle back into the base info. The earlier value is restored afterwards, whatever it
    // was.
    m_syncFromImage = false;
    MoveImage();
    m_syncFromImage = sync;
}

void TRegionInfo::MoveImage()
{
    // The old bitmap goes first, so a drawing started below gets one of the new size. At zoom 3, a
    // 64 by 32 region at (10, 5) is placed at (30, 15) with size 192 by 96.
    ResizeContent();
    if (m_canvas)
        m_canvas->PlaceImage(QRect(GetX() * m_zoom, GetY() * m_zoom, GetWidth() * m_zoom, GetHeight() * m_zoom));
    // Pages are made for the inner size: however the size came (the panel, the program or
    // screen shrinking), pages made for another one are made again, so every line wraps
    // where the card wraps it. A region never laid out waits for its first use.
    if (m_layoutOnResize && m_side && m_side->Renderer && !m_side->PlacingFromImage
        && m_side->LaidOutInner != InnerSizeOf(*this))
        UpdateContent();
}

void TRegionInfo::ResizeContent()
{
    // A bitmap of another size is dropped; the next use makes one of the new size.
    if (!HasContent())
        return;
    QImage &content = m_side->Content;
    // The minimum of 1 must match EnsureContent; otherwise the one-pixel-wide bitmap of a region
    // of width 0 would be dropped on each call.
    if (content.width() != qMax(1, GetWidth()) || content.height() != qMax(1, GetHeight()))
        content = QImage();
}

// Gives a bitmap of the region's size, at least 1 by 1 because an empty QImage is null. After a
// size change it is blank, so callers that want the drawn content go through DrawnContent.
QImage &TRegionInfo::EnsureContent() const
{
    const int w = qMax(1, GetWidth());
    const int h = qMax(1, GetHeight());
    QImage &content = Side().Content;
    if (content.width() != w || content.height() != h) {
        content = TLedBitmap(w, h);
        content.fill(LedBackground);
    }
    return content;
}

void TRegionInfo::SetLoading(bool value)
{
    // Ending the load draws nothing: the stale flags stay set until the pages or the bitmap are
    // asked for.
    m_loading = value;
    if (value && HasContent()) {
        // What the constructor drew goes; the loaded region is drawn when first used.
        m_side->Content = QImage();
        m_contentStale = true;
    }
}

QImage &TRegionInfo::DrawnContent()
{
    if (m_contentStale && !m_loading) {
        // The bitmap must exist first: without a canvas and a bitmap, RefreshImage would only mark
        // the content stale again and leave it blank.
        EnsureContent();
        RefreshImage();
    }
    return EnsureContent();
}

void TRegionInfo::SetCanvas(IRegionCanvas *canvas)
{
    m_canvas = canvas;
    if (!canvas)
        return;
    // Setters tell the canvas only about later changes, so a new one gets the whole state here.
    // DrawnContent at the end also does any layout and drawing put off so far.
    canvas->SetCanvasZoom(m_zoom);
    canvas->SetCanvasBounds(m_boundingRect);
    MoveImage();
    canvas->ShowImage(m_visible);
    canvas->ShowSelected(m_selected);
    canvas->ShowFlashBorder(m_flashBorder.Enabled());
    canvas->SetFlashBorderBitmap(m_flashBorder.Pattern());
    canvas->SetBorderSpeed(m_flashBorder.Speed());
    canvas->SetBorderDirection(m_flashBorder.Direction());
    canvas->Repaint(DrawnContent());
}

void TRegionInfo::SetOnChanged(TChangedHandler handler)
{
    // The region and its three records share the handler, so a change in one of them marks the
    // project.
    m_onChanged = handler;
    m_baseInfo.SetOnChanged(handler);
    m_displayInfo.SetOnChanged(handler);
    m_flashBorder.SetOnChanged(std::move(handler));
}

void TRegionInfo::RaiseBaseInfoChanged()
{
    if (m_onBaseInfoChanged)
        m_onBaseInfoChanged(*this);
}

void TRegionInfo::RaisePagesChanged()
{
    if (m_onPagesChanged)
        m_onPagesChanged(*this);
}

void TRegionInfo::ImageResized(const QRect &screenRect)
{
    if (m_syncFromImage && m_zoom > 0) {
        // Keeps MoveImage from laying out for the half-updated rectangles between these four
        // setters; one layout follows below.
        Side().PlacingFromImage = true;
        // Integer division drops the remainder: at zoom 3, a left edge at 31 gives X 10.
        m_baseInfo.SetX(screenRect.x() / m_zoom);
        m_baseInfo.SetY(screenRect.y() / m_zoom);
        m_baseInfo.SetWidth(screenRect.width() / m_zoom);
        m_baseInfo.SetHeight(screenRect.height() / m_zoom);
        Side().PlacingFromImage = false;
    }
    // Runs even when the rectangle was not taken over above.
    if (m_layoutOnResize)
        UpdateContent();
    else
        RefreshImage();
    RaiseBaseInfoChanged();
}

void TRegionInfo::ImageMoved(const QPoint &screenTopLeft)
{
    if (m_zoom > 0) {
        m_baseInfo.SetX(screenTopLeft.x() / m_zoom);
        m_baseInfo.SetY(screenTopLeft.y() / m_zoom);
    }
    RaiseBaseInfoChanged();
}

void TRegionInfo::ImageMouseDown()
{
    if (m_onSelected)
        m_onSelected(*this);
}

void TRegionInfo::ImageDoubleClicked()
{
    if (m_onDoubleClicked)
        m_onDoubleClicked(*this);
}

void TRegionInfo::SetPreviewing(bool value)
{
    if (value == m_previewing)
        return;
    if (m_canvas)
        m_canvas->ShowPreviewing(value);
    // Must change before StopAnimation: the end of a stopped run arrives as PreviewCycleDone,
    // which would start another cycle if this were still true.
    m_previewing = value;
    if (!value) {
        if (IRegionAnimator *animator = Animator())
            animator->StopAnimation();
        return;
    }
    const TRegionKind kind = Kind();
    // Temperature regions count as previewing but start no animation cycle.
    if (kind == TRegionKind::Tempreture)
        return;
    // Assigned directly, since ShowPage refuses 0 and would also redraw.
    m_currentPage = kind == TRegionKind::Picture ? 0 : 1;
    if (kind == TRegionKind::Clock || kind == TRegionKind::Watch || kind == TRegionKind::Timing)
        m_displayInfo.SetModeIndex(1);
    // Frames restart only here; later cycles carry on from where the last one stopped.
    if (IRegionRenderer *renderer = Renderer())
        renderer->RestartFrames();
    StartPreviewCycle();
}

int TRegionInfo::PreviewAnimation() const { return PreviewAnimationOf(m_displayInfo.GetDisplayEffect()); }

int TRegionInfo::PreviewAnimationOf(int effect)
{
    if (effect == TRegionDisplayInfo::ContinuousLeftEffect)
        effect = 3;
    else if (effect == TRegionDisplayInfo::ContinuousUpEffect)
        effect = 5;
    // The upper bound is exclusive, so this draws 6 to 46. StartPreviewCycle asks again for each
    // cycle, so effect 0 can change animation between cycles.
    if (effect == 0)
        effect = static_cast<int>(QRandomGenerator::global()->bounded(6, 47));
    return effect;
}

void TRegionInfo::StartPreviewCycle()
{
    IRegionAnimator *animator = Animator();
    if (!animator)
        return;
    TPreviewStart start{PreviewAnimation(), m_displayInfo.GetSpeed(), m_displayInfo.GetDelay()};
    AdjustPreviewStart(start);
    // Comes after the kind's adjustment, so mode 1 runs at speed 1 whatever the kind chose.
    if (m_displayInfo.GetModeIndex() == 1)
        start.Speed = 1;
    const TLedBitmap first = GetNextFrame();
    // The animator gets the first frame at once and pulls later ones through the callback. The
    // callback holds this region's pointer, which is why the destructor stops the animation.
    animator->StartAnimation(
        start.Animation, first, [this]() -> QImage { return GetNextFrame(); },
        start.Speed, start.Delay);
}

void TRegionInfo::PreviewCycleDone()
{
    if (m_previewing)
        StartPreviewCycle();
}

void TRegionInfo::SetCurrentPage(int) {}

void TRegionInfo::ShowPage(int page)
{
    // PageCount may run a postponed layout that resets the current page to 1, so the new page is
    // assigned only after these tests.
    if (page == m_currentPage || page < 1 || page > PageCount())
        return;
    m_currentPage = page;
    RefreshImage();
}

void TRegionInfo::SetLaidOutPages(int pageCount)
{
    // Empty content still counts as one page, so a count of 0 becomes 1.
    m_pageCount = qMax(1, pageCount);
    m_currentPage = 1;
    RaisePagesChanged();
}

void TRegionInfo::RefreshImage()
{
    // A region on no canvas whose bitmap nobody asked for yet (one just made, or read from
    // a project) is drawn when the bitmap is first asked for, not on every change.
    if (m_loading || (!m_canvas && !HasContent())) {
        m_contentStale = true;
        return;
    }
    // Cleared before drawing: RepaintCanvas goes through DrawnContent, which would call this
    // method again, without end, if the flag were still set.
    m_contentStale = false;
    DrawTo(EnsureContent());
    RepaintCanvas();
}

TLedBitmap TRegionInfo::GetNextFrame()
{
    IRegionRenderer *renderer = Renderer();
    return renderer ? renderer->NextFrame() : TLedBitmap();
}
TLedBitmap TRegionInfo::MakeBitmap() { return {}; }

void TRegionInfo::DrawTo(QImage &bitmap)
{
    // The fill covers the whole bitmap, so it must come before the page; without a renderer only
    // the background remains.
    PaintBackground(bitmap);
    PaintWithRenderer(bitmap);
}

void TRegionInfo::UpdateContent()
{
    if (m_loading) {
        // Laying out text costs more than reading the whole project: it waits until the
        // region is first drawn or asked for its pages.
        m_layoutStale = true;
        m_contentStale = true;
        return;
    }
    // Cleared before Renderer is called, which would otherwise do the postponed layout and have it
    // repeated below.
    m_layoutStale = false;
    if (IRegionRenderer *renderer = Renderer()) {
        // Recorded before LayOut, so a MoveImage during the layout sees a matching size and does
        // not start another.
        Side().LaidOutInner = InnerSizeOf(*this);
        SetLaidOutPages(renderer->LayOut());
    }
    RefreshImage();
}

IRegionRenderer *TRegionInfo::Renderer()
{
    TSideState &side = Side();
    if (!side.RendererLooked) {
        side.RendererLooked = true;
        side.Renderer = TRegionRenderers::Create(*this);
    }
    if (m_layoutStale && !m_loading) {
        // Cleared first, because SetLaidOutPages raises an event whose handler may ask for
        // PageCount and would enter the layout again. While loading, the flag stays set and the
        // renderer is returned without a layout.
        m_layoutStale = false;
        if (side.Renderer) {
            side.LaidOutInner = InnerSizeOf(*this);
            SetLaidOutPages(side.Renderer->LayOut());
        }
    }
    return side.Renderer.get();
}

int TRegionInfo::PageCount() const
{
    // The first question after loading pays for the layout, hence the cast. During loading
    // Renderer lays nothing out, and the count held so far is returned.
    if (m_layoutStale)
        const_cast<TRegionInfo *>(this)->Renderer();
    return m_pageCount;
}

void TRegionInfo::RepaintCanvas()
{
    if (m_canvas)
        m_canvas->Repaint(DrawnContent());
}

void TRegionInfo::PaintBackground(QImage &bitmap) const { bitmap.fill(LedBackground); }

void TRegionInfo::PaintWithRenderer(QImage &bitmap)
{
    // The renderer is fetched before the page number is read, since fetching it may run a
    // postponed layout that goes back to page 1.
    if (IRegionRenderer *renderer = Renderer())
        renderer->DrawPage(m_currentPage, bitmap);
}
