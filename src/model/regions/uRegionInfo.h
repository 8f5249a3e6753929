#pragma once

#include "uReadReport.h"
#include "led/uLedBitmap.h"
#include "led/uLedRect.h"
#include "uModelBase.h"
#include "regions/uRegionBaseInfo.h"
#include "regions/uRegionCanvas.h"
#include "regions/uRegionDisplayInfo.h"
#include "regions/uRegionFlashBorder.h"
#include "regions/uRegionRenderer.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class Tdm;
class TProgramInfo;

// Everything the seven region kinds share: name and rectangle, display settings, moving
// border, preview state and the rows every kind writes first. The editor's canvas control
// and preview animator are slots (IRegionCanvas, IRegionAnimator) that it fills; the model
// keeps the geometry the canvas shows.
class TRegionInfo : public DataBase
{
public:
    // The LED background colour every canvas and frame is cleared with.
    static constexpr QRgb LedBackground = 0xFF000000;

    ~TRegionInfo() override;
    TRegionInfo(const TRegionInfo &) = delete;
    TRegionInfo &operator=(const TRegionInfo &) = delete;

    TRegionKind Kind() const { return static_cast<TRegionKind>(m_kind); }
    int KindNumber() const { return m_kind; }

    // Owned records.
    TRegionBaseInfo &BaseInfo() { return m_baseInfo; }
    const TRegionBaseInfo &BaseInfo() const { return m_baseInfo; }
    TRegionDisplayInfo &DisplayInfo() { return m_displayInfo; }
    const TRegionDisplayInfo &DisplayInfo() const { return m_displayInfo; }
    TRegionFlashBorder &GetFlashBorder() { return m_flashBorder; }
    const TRegionFlashBorder &GetFlashBorder() const { return m_flashBorder; }

    int GetX() const { return m_baseInfo.X(); }
    int GetY() const { return m_baseInfo.Y(); }
    int GetWidth() const { return m_baseInfo.Width(); }
    int GetHeight() const { return m_baseInfo.Height(); }
    const QString &Name() const { return m_baseInfo.Name(); }
    // (X, Y, Width, Height) of the base info.
    TLedRect GetRect() const;
    // The content rectangle (X, Y, Width, Height): the region less its border when the
    // border is on.
    TLedRect GetInnerRect() const;

    // Inclusive area (left, top, right, bottom) the region must stay in.
    const QRect &BoundingRect() const { return m_boundingRect; }
    void SetBoundingRect(const QRect &rect);
    int Zoom() const { return m_zoom; }
    void SetZoom(int value);
    bool Selected() const { return m_selected; }
    void SetSelected(bool value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Previewing() const { return m_previewing; }
    void SetPreviewing(bool value);
    void SetName(const QString &name);
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    // Places the canvas image at the base rectangle times zoom.
    void UpdateImageBounds();

    int CurrentPage() const { return m_currentPage; }
    // Lays the content out first when that was put off while the project was read.
    int PageCount() const;
    bool IsEmpty() const { return m_isEmpty; }
    void SetIsEmpty(bool value) { m_isEmpty = value; }
    int ColorMode() const { return m_colorMode; }
    void SetColorMode(int value) { m_colorMode = value; }
    const QString &CardFileName() const;
    void SetCardFileName(const QString &name);
    // The program whose list holds the region (and through it the screen whose colours it
    // is drawn in); null for a region in no program's list.
    TProgramInfo *Program() const { return m_program; }
    void SetProgram(TProgramInfo *program) { m_program = program; }

    // The content bitmap at the region's LED size, as last drawn by RefreshImage. It is
    // made and drawn on first use, not when the region is made or sized: a project of many
    // large regions opens without drawing or a bitmap for any of them.
    const QImage &ContentBitmap() const { return const_cast<TRegionInfo *>(this)->DrawnContent(); }
    bool HasContentBitmap() const;
    // While a project is read, setters do not draw: the region is drawn when it is first
    // shown or its bitmap is asked for.
    void SetLoading(bool value);

    // Slots the editor fills.
    IRegionCanvas *Canvas() const { return m_canvas; }
    void SetCanvas(IRegionCanvas *canvas);
    void SetAnimator(IRegionAnimator *animator);
    // The render layer's drawing of this region (created on first use, with the content
    // laid out); null when no renderer is registered for the kind.
    IRegionRenderer *Renderer();

    // Handlers.
    void SetOnChanged(TChangedHandler handler);
    const TChangedHandler &OnChanged() const { return m_onChanged; }
    // The editor's handlers; it gives every region copies of the same ones.
    using TRegionEvent = TSharedEvent<void(TRegionInfo &)>;
    void SetOnBaseInfoChanged(TRegionEvent h) { m_onBaseInfoChanged = std::move(h); }
    void SetOnPagesChanged(TRegionEvent h) { m_onPagesChanged = std::move(h); }
    void SetOnSelected(TRegionEvent h) { m_onSelected = std::move(h); }
    void SetOnDoubleClicked(TRegionEvent h) { m_onDoubleClicked = std::move(h); }
    // Raises the project change (after the editor changed a kind's field directly).
    void Changed() { RaiseChanged(m_onChanged, this); }
    void RaiseBaseInfoChanged();

    // Canvas events, called by the editor's canvas control.
    void ImageResized(const QRect &screenRect);
    void ImageMoved(const QPoint &screenTopLeft);
    void ImageMouseDown();
    void ImageDoubleClicked();
    // The animator finished one cycle of entry animation.
    void PreviewCycleDone();

    // Virtual operations of the kinds, in slot order.
    virtual void SetCurrentPage(int page);
    virtual void RefreshImage();
    // A new frame owned by the caller; a null bitmap when the kind has none.
    virtual TLedBitmap GetNextFrame();
    virtual TLedBitmap MakeBitmap();
    virtual void DrawTo(QImage &bitmap);
    virtual void UpdateContent();
    virtual void KeepNewFiles() {}
    // A new region of the same kind and content, copied through a scratch database so the
    // user's project file never sees the copy. Raises TModelError when the copy fails.
    virtual std::unique_ptr<TRegionInfo> Clone() const;

    // Rows: each kind writes RegionParams (and its three records) and then its own row.
    virtual void SaveToDb(const Tdm &db, int regionParamsId) const = 0;
    virtual void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) = 0;

    // Creates an empty region of the same kind and size (the start of a copy).
    virtual std::unique_ptr<TRegionInfo> CreateSibling() const = 0;

protected:
    // What the preview animator is started with; kinds adjust it (GIFs, flash text).
    struct TPreviewStart
    {
        int Animation;
        int Speed;
        int Delay;
    };
    virtual void AdjustPreviewStart(TPreviewStart &) const {}
    // The entry animation of the display effect: the continuous runs as plain moves, a
    // random one of 6..46 for the automatic effect 0.
    int PreviewAnimation() const;
    static int PreviewAnimationOf(int effect);

    // The setter pattern of the kinds: store a changed value, mark the project, redraw.
    template <typename T>
    void SetAndRefresh(T &field, const T &value)
    {
        if (StoreChanged(field, value, m_onChanged, this))
            RefreshImage();
    }

    TRegionInfo(TRegionKind kind, int height, int width, const TRegionBaseInfo *baseInfo);

    void SaveRegionParams(const Tdm &db, int id, int kindParamsId) const;

public:
    // The FlashBorderInfo row of a region's or a program's border.
    static void SaveFlashBorderRow(const Tdm &db, int id, const TRegionFlashBorder &border);
    static void LoadFlashBorderRow(const Tdm &db, int id, TRegionFlashBorder &border, TReadReport &report);

protected:
    // Returns the kind's row id, 0 when there is no row.
    int LoadRegionParams(const Tdm &db, int id, TReadReport &report);

    void SetCurrentPageField(int page) { m_currentPage = page; }
    // Shows page Page (1..PageCount) when it is another one; anything else does nothing.
    void ShowPage(int page);

public:
    // The renderer laid the content out into PageCount pages: page 1 is shown.
    void SetLaidOutPages(int pageCount);

protected:
    void SetPageCountField(int count) { m_pageCount = count; }
    void RaisePagesChanged();
    void RepaintCanvas();
    bool LayoutOnResize() const { return m_layoutOnResize; }
    void PaintBackground(QImage &bitmap) const;
    // Draws page CurrentPage with the renderer, when there is one.
    void PaintWithRenderer(QImage &bitmap);
    QImage &Content() { return DrawnContent(); }
    void ResizeContent();

private:
    friend class TRegionBaseInfo;
    void StartPreviewCycle();
    void MoveImage();
    QImage &EnsureContent() const;
    QImage &DrawnContent();
    IRegionCanvas *const *CanvasSlot() const { return &m_canvas; }

    // What only a drawn, previewed or sent region needs, made on first use: most regions of
    // a large project are never drawn while it is open.
    struct TSideState;
    TSideState &Side() const;
    bool HasContent() const;
    IRegionAnimator *Animator() const;

    quint8 m_kind;
    bool m_layoutOnResize : 1 = false;
    bool m_syncFromImage : 1 = false;
    bool m_previewing : 1 = false;
    bool m_selected : 1 = false;
    bool m_visible : 1 = true;
    bool m_isEmpty : 1 = false;
    bool m_loading : 1 = false;
    bool m_contentStale : 1 = false; // a drawing was put off while loading
    bool m_layoutStale : 1 = false;  // a layout was put off while loading
    int m_currentPage = 1;
    int m_pageCount = 1;
    int m_zoom = 1;
    int m_colorMode = 255;
    QRect m_boundingRect;
    TProgramInfo *m_program = nullptr;
    IRegionCanvas *m_canvas = nullptr;
    mutable std::unique_ptr<TSideState> m_side;

    TRegionBaseInfo m_baseInfo;
    TRegionDisplayInfo m_displayInfo;
    TRegionFlashBorder m_flashBorder;

    TChangedHandler m_onChanged;
    TRegionEvent m_onBaseInfoChanged;
    TRegionEvent m_onPagesChanged;
    TRegionEvent m_onSelected;
    TRegionEvent m_onDoubleClicked;
};
