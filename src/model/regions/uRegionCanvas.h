#pragma once

#include <QImage>
#include <QRect>

#include <functional>

// What the model tells the editor's canvas control of a region or program. The model keeps
// all geometry itself (position, size, zoom, bounds); the canvas only shows it. The editor
// fills the slot; without one the model works the same (card builds, tests, workers).
class IRegionCanvas
{
public:
    virtual ~IRegionCanvas() = default;
    // Placement in screen pixels (LED pixels times zoom).
    virtual void PlaceImage(const QRect &screenRect) = 0;
    virtual void ShowImage(bool visible) = 0;
    virtual void ShowSelected(bool selected) = 0;
    virtual void ShowPreviewing(bool previewing) = 0;
    // The content bitmap at LED size changed; repaint it.
    virtual void Repaint(const QImage &content) = 0;
    virtual void ShowFlashBorder(bool enabled) = 0;
    virtual void SetFlashBorderBitmap(const QImage &pattern) = 0;
    virtual void SetBorderSpeed(int speed) = 0;
    virtual void SetBorderDirection(int direction) = 0;
    virtual void ShowAnimatorFrame(const QImage &frame) = 0;
    // The scale (screen pixels per LED pixel) and the inclusive LED rectangle the image must
    // stay in while the user drags it; sent before the image is placed at a new scale or
    // inside new bounds.
    virtual void SetCanvasZoom(int) {}
    virtual void SetCanvasBounds(const QRect &) {}
    // A program's animated background was switched, restyled or sped up (or its area
    // changed); the canvas reads the program's settings again.
    virtual void DynamicBackgroundChanged() {}
    // The region or program is being destroyed: the canvas lets go of it and must not
    // call it any more.
    virtual void RegionGone() {}
};

// The preview animator of a region (entry animations). The editor fills it; the region
// asks it to start and stop and is told when one cycle ended (PreviewCycleDone).
class IRegionAnimator
{
public:
    virtual ~IRegionAnimator() = default;
    virtual void StartAnimation(int animation, const QImage &firstFrame,
                                std::function<QImage()> nextFrame, int speed, int delay) = 0;
    virtual void StopAnimation() = 0;
};
