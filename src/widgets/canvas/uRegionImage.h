#pragma once

#include "uAnimatorImage.h"
#include "uColorFilter.h"
#include "regions/uColorLines.h"
#include "led/uLedBitmap.h"
#include "regions/uRegionCanvas.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TBackgroundPreview;
class TProgramInfo;
class TRegionInfo;
struct TRegionFont;

// The control that shows one region, or a whole program area, on the editing canvas: the
// content zoomed by an integer factor with the LED-pixel grid, the flash border tiled from
// its pattern, and the selection outline. The mouse moves and resizes it inside its
// bounding rectangle, snapping to whole LED pixels on release. While previewing it shows the
// frames of the region's entry animation and animates the four border sides.
//
// Geometry is in the parent's pixels (LED pixels times Zoom); the bounding rectangle is in
// LED pixels, inclusive. The model places the control (PlaceImage) and hears of the user's
// moves through OnMoved and OnResized.
class TRegionImage : public QWidget, public IRegionCanvas
{
    Q_OBJECT
public:
    // The hit zones of the pointer: what a drag from there changes.
    enum TZone : quint8 {
        ZoneNone = 0,
        ZoneMove = 1,
        ZoneBottomRight = 2,
        ZoneRight = 3,
        ZoneBottom = 4,
        ZoneLeft = 5,
        ZoneTop = 6,
        ZoneTopLeft = 7,
        ZoneTopRight = 8,
        ZoneBottomLeft = 9,
    };
    static constexpr QRgb SelectedFrameColor = 0xFF00FF00u;
    static constexpr QRgb UnselectedFrameColor = 0xFFA0A0A4u;
    static constexpr QRgb GridColor = 0xFF222222u;
    // Width of the edge band in which a press resizes instead of moving.
    static constexpr int EdgeBand = 5;

    explicit TRegionImage(QWidget *parent = nullptr);
    ~TRegionImage() override;

    bool ShowFrame() const { return m_showFrame; }
    void SetShowFrame(bool value) { m_showFrame = value; }
    bool Editable() const { return m_editable; }
    void SetEditable(bool value) { m_editable = value; }
    int Zoom() const { return m_zoom; }
    // Rescales position, size and limits to the new zoom (no resize notice) and repaints.
    void SetZoom(int zoom);
    bool Selected() const { return m_selected; }
    void SetSelected(bool value);
    // Inclusive LED rectangle the control must stay in; pulls the control inside and raises
    // OnMoved.
    void SetBoundingRect(int left, int top, int right, int bottom);
    const QRect &BoundingRect() const { return m_bounds; }
    bool FlashBorderEnabled() const { return m_flashBorderEnabled; }
    void SetFlashBorderEnabled(bool value);
    const QImage &BorderPattern() const { return m_borderPattern; }
    // The pattern for the four sides: 0 top as it is, 1 bottom turned 180, 2 left turned
    // 270, 3 right turned 90 degrees.
    const std::vector<TLedBitmap> &BorderPages() const { return m_borderPages; }
    int BorderThickness() const { return m_borderPattern.isNull() ? 0 : m_borderPattern.height(); }
    int BorderDirection() const { return m_borderDirection; }
    int BorderSpeed() const { return m_borderSpeed; }
    bool Previewing() const { return m_previewing; }
    void SetPreviewing(bool value);
    // Sets the size limits and the content and work bitmap sizes from the control's size.
    void UpdateContentSize();
    // The content at LED resolution (the inner area when the border is on).
    const QImage &ContentBitmap() const { return m_content; }
    QImage &ContentBitmap() { return m_content; }
    QSize BackBitmapSize() const { return m_backSize; }

    int FrameWidth() const { return m_frameWidth; }
    QRgb FrameColor() const { return m_frameColor; }
    TZone Zone() const { return m_zone; }
    bool Dragging() const { return m_dragging; }
    // The side animators (0 top, 1 bottom, 2 left, 3 right) and the region's preview
    // animator.
    AnimatorImage &BorderAnimator(int side) { return *m_borderAnimators[static_cast<std::size_t>(side)]; }
    AnimatorImage &PreviewAnimator() { return m_previewAnimator; }

    // The picture the control shows, at its size (what painting copies to the window).
    QImage ComposeImage() const;
    // The region or program as the board shows it, one pixel per LED: the content (or the
    // preview frame) and the border, each in what the screen's card lights of it.
    QImage LedPicture() const;

    // The coloured multi-part text of the clock, timer, temperature and flash-text regions:
    // lines split by line feeds, parts by tabs, line i in the colours of ColourLines[i];
    // stacked (MultiLine), side by side, or one centred line. The render layer draws it
    // (regions draw on worker threads too); this is the canvas's way in.
    static void DrawTextToBitmap(QImage &bitmap, const QString &text, const TColorLines &colourLines, bool multiLine,
                                 int spacing, const TRegionFont &font);

    // The zone of a point in control coordinates, for a control of the given size.
    static TZone ZoneAt(int x, int y, int width, int height);

    // Events for the owner. OnResized follows every mouse release and the border setters.
    std::function<void(TRegionImage &)> OnSelect;
    std::function<void(TRegionImage &)> OnMoved;
    std::function<void(TRegionImage &)> OnResized;
    std::function<void(TRegionImage &)> OnDoubleClick;
    // The owner's picture maker, kept for the owner.
    std::function<QImage()> BitmapSource;

    // Ties the control to a region: it becomes the region's canvas and preview animator and
    // passes the user's moves, presses and double clicks on. A region that goes first only
    // leaves the control hidden and unbound; its parent still owns it.
    void BindRegion(TRegionInfo *region);
    // The program area: not editable, no outline, only shown.
    void BindProgram(TProgramInfo *program);

    // IRegionCanvas: what the model shows on the control.
    void PlaceImage(const QRect &screenRect) override;
    void ShowImage(bool visible) override;
    void ShowSelected(bool selected) override;
    void ShowPreviewing(bool previewing) override;
    void Repaint(const QImage &content) override;
    void ShowFlashBorder(bool enabled) override;
    void SetFlashBorderBitmap(const QImage &pattern) override;
    void SetBorderSpeed(int speed) override;
    void SetBorderDirection(int direction) override;
    // Safe at any time: shown only while previewing.
    void ShowAnimatorFrame(const QImage &frame) override;
    void SetCanvasZoom(int zoom) override;
    void SetCanvasBounds(const QRect &bounds) override;
    void DynamicBackgroundChanged() override;
    void RegionGone() override;

    // The program's animated background as this program canvas plays it; null on a region's
    // canvas and before the program first asked for it.
    TBackgroundPreview *BackgroundPreview() const { return m_background.get(); }

    // Drops the preview frame so the still picture shows again (a failed run).
    void ShowStillPicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The selection outline; overridable by kinds that mark themselves otherwise.
    virtual void DrawFrame(QPainter &painter) const;

private:
    struct TSide
    {
        QRect Area;
        int Index = 0;
    };

    // Bounds in control-parent pixels.
    int BoundLeft() const { return m_bounds.left() * m_zoom; }
    int BoundTop() const { return m_bounds.top() * m_zoom; }
    int BoundRight() const { return (m_bounds.right() + 1) * m_zoom - 1; }
    int BoundBottom() const { return (m_bounds.bottom() + 1) * m_zoom - 1; }
    std::array<TSide, 4> Sides() const { return Sides(size(), m_zoom); }
    std::array<TSide, 4> Sides(QSize size, int zoom) const;
    QSize InnerLedSize() const;
    // The colours of the screen the region or program is on.
    TColorFilterOptions ScreenColours() const;
    // The content and background at LED size, as the screen's card shows them (m_back).
    const QImage &ComposeLeds() const;
    void DrawBackgroundFrame(QImage &back) const;
    // The pixels of the control's area into out (sized to it), as ComposeImage shows them.
    void ComposeArea(QImage &out, const QRect &area) const;
    // The LED picture zoomed into out, which holds the control's pixels from origin on, the
    // grid drawn in the same pass; for a control of a whole number of LED pixels.
    void DrawZoomed(QImage &out, QPoint origin, const QImage &back) const;
    // The four border pages through the screen's colour filter, as a card file's border
    // frames are made, and as its card shows them.
    const std::vector<QImage> &ShownBorderPages() const;
    // The border of a control of the size at the zoom into out, which holds its pixels from
    // origin on.
    void DrawBorder(QImage &out, QSize size, int zoom, QPoint origin) const;
    // The grid over the part (control pixels) of out, which holds the control's pixels from
    // origin on.
    void DrawGrid(QImage &out, QPoint origin, const QRect &part) const;
    void StartBorderAnimators();
    void StopBorderAnimators();
    void UpdateCursor(TZone zone);
    void Drag(int dx, int dy);
    void DragLeftEdge(int dx);
    void DragTopEdge(int dy);
    void DragRightEdge(int dx);
    void DragBottomEdge(int dy);
    void SnapToLedPixels();
    void RaiseResized();
    void Unbind();

    QRect m_bounds{0, 0, 65, 18};
    bool m_editable = true;
    int m_zoom = 1;
    bool m_previewing = false;
    QImage m_content;
    // The work bitmap each paint composes the content on, kept from paint to paint: made
    // afresh, its memory would be handed in page by page on every paint.
    mutable QImage m_back;
    // What the last paint showed, kept for the same reason.
    QImage m_painted;
    QImage m_borderPattern;
    std::vector<TLedBitmap> m_borderPages;
    mutable std::vector<QImage> m_shownBorderPages;
    mutable TColorFilterOptions m_shownBorderScreen;
    std::array<QImage, 4> m_borderFrames;
    QImage m_previewFrame;
    int m_borderDirection = 1;
    int m_borderSpeed = 5;
    QSize m_backSize;
    bool m_selected = true;
    std::array<std::unique_ptr<AnimatorImage>, 4> m_borderAnimators;
    AnimatorImage m_previewAnimator{1, 0};
    bool m_flashBorderEnabled = false;
    bool m_showFrame = true;
    int m_frameWidth = 1;
    QRgb m_frameColor = SelectedFrameColor;
    bool m_dragging = false;
    QPoint m_down;
    TZone m_zone = ZoneNone;
    QRect m_downGeometry;

    TRegionInfo *m_region = nullptr;
    TProgramInfo *m_program = nullptr;
    std::unique_ptr<TBackgroundPreview> m_background;
};
