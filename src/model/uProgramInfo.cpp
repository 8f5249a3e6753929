/*
 * Holds one program's play settings, regions and flash border, and passes changes on to its
 * regions and to an optional canvas. The canvas is not owned and may be null, so each use checks
 * it. m_canvasWidth and m_canvasHeight are LED sizes multiplied by m_zoom; dividing by m_zoom
 * gives the LED size back. A region added to the list is tied to the program by RegionAdded, and
 * the program list shares its change handler with its programs in the same way.
 */
#include "uProgramInfo.h"

#include "uDateTimeText.h"
#include "regions/uPictureRegionInfo.h"

namespace {

QDateTime NowToTheSecond()
{
    QDateTime now = DateTimeText::Now();
    // Rebuilding the time without milliseconds cuts them off: 10:15:30.750 becomes 10:15:30.000.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

} // namespace

// The border gets the address of the canvas pointer, not its value, so it can follow a canvas set
// later.
TProgramInfo::TProgramInfo(int height, int width)
    : m_flashBorder(&m_canvas), m_canvasWidth(width), m_canvasHeight(height)
{
    m_startDateTime = NowToTheSecond();
    m_endDateTime = m_startDateTime.addDays(1);
    // The callback captures this, so the program must stay at its address while the list can call
    // it.
    m_regions.OnItemAdded = [this](TRegionInfo *region) { RegionAdded(region); };
}

TProgramInfo::~TProgramInfo()
{
    // The canvas is told that its owner is going but is not deleted here.
    if (m_canvas)
        m_canvas->RegionGone();
}

void TProgramInfo::SetName(const QString &v) { SetValue(m_name, v); }
void TProgramInfo::SetPlayMode(int v) { SetValue(m_playMode, v); }
void TProgramInfo::SetHeartInterval(int v) { SetValue(m_heartInterval, v); }
void TProgramInfo::SetStartDateTime(const QDateTime &v) { SetValue(m_startDateTime, DateTimeText::WallClock(v)); }
void TProgramInfo::SetEndDateTime(const QDateTime &v) { SetValue(m_endDateTime, DateTimeText::WallClock(v)); }
// Keeps the low eight bits: 0x1FF is stored as 0xFF.
void TProgramInfo::SetPlayWeekDays(int bits) { SetValue(m_playWeekDays, bits & 0xFF); }

void TProgramInfo::SetEnabledDynamicBackground(bool v)
{
    SetValue(m_enabledDynamicBackground, v);
    // Runs even when the value did not change, so the canvas is told on every call. The style and
    // speed setters do the same.
    BackgroundChanged();
}

void TProgramInfo::SetDynamicBackgroundStyle(int v)
{
    SetValue(m_dynamicBackgroundStyle, v);
    BackgroundChanged();
}

void TProgramInfo::SetDynamicBackgroundSpeed(int v)
{
    SetValue(m_dynamicBackgroundSpeed, v);
    BackgroundChanged();
}

void TProgramInfo::BackgroundChanged()
{
    if (m_canvas)
        m_canvas->DynamicBackgroundChanged();
}

void TProgramInfo::SetVisible(bool value)
{
    // Assigned directly, so showing or hiding a program raises no change event.
    m_visible = value;
    if (m_canvas)
        m_canvas->ShowImage(value);
    for (const auto &region : m_regions.Items())
        region->SetVisible(value);
}

void TProgramInfo::SetPreviewing(bool value)
{
    if (value == m_previewing)
        return;
    if (m_canvas)
        m_canvas->ShowPreviewing(value);
    for (const auto &region : m_regions.Items())
        region->SetPreviewing(value);
    m_previewing = value;
}

void TProgramInfo::Refresh()
{
    for (const auto &region : m_regions.Items())
        region->UpdateContent();
}

void TProgramInfo::SetScreenSize(int width, int height)
{
    // The arguments are LED sizes: width 64 at zoom 2 stores 128. The canvas bounds take the 64,
    // the placed image the 128.
    m_canvasWidth = width * m_zoom;
    m_canvasHeight = height * m_zoom;
    if (m_canvas) {
        m_canvas->SetCanvasBounds(QRect(0, 0, width, height));
        m_canvas->PlaceImage(QRect(0, 0, m_canvasWidth, m_canvasHeight));
    }
    // Must follow the size assignments, because GetInnerRect computes from them.
    KeepRegionsInside();
    BackgroundChanged();
}

void TProgramInfo::KeepRegionsInside()
{
    const QRect inner = GetInnerRect();
    for (const auto &region : m_regions.Items())
        region->SetBoundingRect(inner);
}

void TProgramInfo::SetZoom(int value)
{
    // Zero is refused because later calculations divide by m_zoom.
    if (value == m_zoom || value <= 0)
        return;
    // The canvas keeps its LED size; only its scale changes.
    m_canvasWidth = m_canvasWidth / m_zoom * value;
    // Dividing by the old zoom first restores the LED size: 128 at zoom 2 becomes 64, and 192 at
    // zoom 3. So m_zoom may change only after both lines.
    m_canvasHeight = m_canvasHeight / m_zoom * value;
    m_zoom = value;
    if (m_canvas) {
        m_canvas->SetCanvasZoom(value);
        m_canvas->PlaceImage(QRect(0, 0, m_canvasWidth, m_canvasHeight));
    }
    for (const auto &region : m_regions.Items())
        region->SetZoom(value);
}

QRect TProgramInfo::GetInnerRect()
{
    const int w = m_canvasWidth / m_zoom;
    const int h = m_canvasHeight / m_zoom;
    if (!m_flashBorder.Enabled())
        return QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    // An enabled border without a pattern takes no room, so the regions keep the whole screen.
    const int t = m_flashBorder.GetPatternBitmap().isNull() ? 0 : m_flashBorder.GetThickness();
    // QRect corners are inclusive, hence the -1. A 64 x 32 screen with thickness 2 gives (2,2) to
    // (61,29), which is 60 x 28.
    return QRect(QPoint(t, t), QPoint(w - t - 1, h - t - 1));
}

int TProgramInfo::GetMaxSquareSide()
{
    const QRect inner = GetInnerRect();
    return qMin(inner.width(), inner.height());
}

void TProgramInfo::SetCanvas(IRegionCanvas *canvas)
{
    m_canvas = canvas;
    // Null only detaches the program; a new canvas receives the current state below, since it
    // missed the earlier setter calls.
    if (!canvas)
        return;
    canvas->SetCanvasZoom(m_zoom);
    canvas->SetCanvasBounds(QRect(0, 0, m_canvasWidth / m_zoom, m_canvasHeight / m_zoom));
    canvas->PlaceImage(QRect(0, 0, m_canvasWidth, m_canvasHeight));
    canvas->ShowImage(m_visible);
    canvas->ShowFlashBorder(m_flashBorder.Enabled());
    canvas->SetFlashBorderBitmap(m_flashBorder.Pattern());
    canvas->SetBorderSpeed(m_flashBorder.Speed());
    canvas->SetBorderDirection(m_flashBorder.Direction());
    canvas->DynamicBackgroundChanged();
}

void TProgramInfo::RegionAdded(TRegionInfo *region)
{
    // For a null region only the change event is raised, with a null sender.
    if (region) {
        region->SetProgram(this);
        // Gives a new region the same limits KeepRegionsInside applies to existing ones after a
        // size change.
        region->SetBoundingRect(GetInnerRect());
        region->SetOnChanged(m_onChanged);
        region->SetZoom(m_zoom);
    }
    RaiseChanged(m_onChanged, region);
}

void TProgramInfo::SetOnChanged(TChangedHandler handler)
{
    m_onChanged = handler;
    m_flashBorder.SetOnChanged(handler);
    m_regions.SetOnChanged(std::move(handler));
}

void TProgramInfo::KeepNewFiles()
{
    for (const auto &region : m_regions.Items())
        region->KeepNewFiles();
}

void TProgramInfo::CopyItemFilesTo(TProgramInfo &copy) const
{
    // Regions are paired by index, and surplus regions of the longer list are left out.
    const int count = qMin(m_regions.Count(), copy.Regions().Count());
    for (int i = 0; i < count; ++i) {
        const TRegionInfo &source = m_regions.GetItem(i);
        TRegionInfo &target = copy.Regions().GetItem(i);
        // The static casts are valid only because both kinds were checked first.
        if (source.Kind() == TRegionKind::Picture && target.Kind() == TRegionKind::Picture)
            static_cast<const TPictureRegionInfo &>(source).CopyItemFilesTo(static_cast<TPictureRegionInfo &>(target));
    }
}

TProgramList::TProgramList()
{
    OnItemAdded = [this](TProgramInfo *program) {
        // The list is the sender here. The program gets the handler afterwards, so its own later
        // edits are reported too.
        RaiseChanged(m_onChanged, this);
        program->SetOnChanged(m_onChanged);
    };
    OnItemRemoving = [this](TProgramInfo *) { RaiseChanged(m_onChanged, this); };
}

void TProgramList::SetVisible(bool value)
{
    for (const auto &program : Items())
        program->SetVisible(value);
}

void TProgramList::SetOnChanged(TChangedHandler handler)
{
    m_onChanged = std::move(handler);
    // Programs added before a handler was set receive it here; later ones get it in OnItemAdded.
    for (const auto &program : Items())
        program->SetOnChanged(m_onChanged);
}
