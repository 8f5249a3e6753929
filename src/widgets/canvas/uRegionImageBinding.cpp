// How a canvas control serves a region or a program of the model.
#include "uRegionImage.h"

#include "uBackgroundPreview.h"
#include "uProgramInfo.h"
#include "regions/uRegionInfo.h"

// Drops any earlier binding first, so a null region simply leaves the canvas unbound. The four
// mouse handlers capture nothing and look up m_region when they run, so they do nothing once it is
// cleared.
void TRegionImage::BindRegion(TRegionInfo *region)
{
    Unbind();
    if (!region)
        return;
    m_region = region;
    OnResized = [](TRegionImage &image) {
        if (image.m_region)
            image.m_region->ImageResized(image.geometry());
    };
    OnMoved = [](TRegionImage &image) {
        if (image.m_region)
            image.m_region->ImageMoved(image.pos());
    };
    OnSelect = [](TRegionImage &image) {
        if (image.m_region)
            image.m_region->ImageMouseDown();
    };
    OnDoubleClick = [](TRegionImage &image) {
        if (image.m_region)
            image.m_region->ImageDoubleClicked();
    };
    // Captures the region pointer itself instead of reading m_region, so it must be emptied
    // whenever the region is let go, as Unbind and RegionGone do.
    BitmapSource = [region] { return QImage(region->MakeBitmap()); };
    m_previewAnimator.OnFrame = [this](const QImage &frame, int) { ShowAnimatorFrame(frame); };
    m_previewAnimator.OnFinished = [this](AnimatorImage &) {
        if (m_region)
            m_region->PreviewCycleDone();
    };
    m_previewAnimator.OnFailed = [this](AnimatorImage &, const QString &) { ShowStillPicture(); };
    // The region now holds pointers to this widget and to one of its members; Unbind takes both
    // back while the region still lives.
    region->SetAnimator(&m_previewAnimator);
    region->SetCanvas(this);
}

void TRegionImage::BindProgram(TProgramInfo *program)
{
    Unbind();
    if (!program)
        return;
    m_program = program;
    SetEditable(false);
    SetShowFrame(false);
    program->SetCanvas(this);
}

void TRegionImage::Unbind()
{
    // The callbacks go before StopAnimation, so nothing raised while stopping can reach the region
    // or draw on the canvas.
    m_previewAnimator.OnFinished = nullptr;
    m_previewAnimator.OnFrame = nullptr;
    m_previewAnimator.OnFailed = nullptr;
    m_previewAnimator.StopAnimation();
    if (m_region) {
        m_region->SetAnimator(nullptr);
        m_region->SetCanvas(nullptr);
        m_region = nullptr;
        OnResized = OnMoved = OnSelect = OnDoubleClick = nullptr;
        BitmapSource = nullptr;
    }
    if (m_program) {
        m_program->SetCanvas(nullptr);
        m_program = nullptr;
    }
    // The background preview was fed from the program, so it ends with the binding;
    // DynamicBackgroundChanged makes a new one when needed.
    m_background.reset();
}

void TRegionImage::RegionGone()
{
    // Called from the region's or program's destructor: nothing of it may be touched.
    m_previewAnimator.OnFinished = nullptr;
    m_previewAnimator.OnFrame = nullptr;
    m_previewAnimator.OnFailed = nullptr;
    m_previewAnimator.StopAnimation();
    m_region = nullptr;
    m_program = nullptr;
    m_background.reset();
    OnResized = OnMoved = OnSelect = OnDoubleClick = nullptr;
    BitmapSource = nullptr;
    // The widget itself belongs to its parent, which frees it.
    hide();
}
