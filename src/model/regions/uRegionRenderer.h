#pragma once

#include "led/uLedBitmap.h"
#include "uModelBase.h"

#include <QImage>

#include <functional>
#include <memory>

class TRegionInfo;

// The drawing side of one region. The region keeps its data in the model; the render layer
// lays it out into pages and preview frames. Each region gets its renderer from
// TRegionRenderers the first time it draws, so regions made before the render layer
// registered (tests of the model alone) simply draw their background.
class IRegionRenderer
{
public:
    virtual ~IRegionRenderer() = default;

    // Lays the content out again after a change of content, size or settings; returns the
    // page count (at least 1). Cached frames are dropped.
    virtual int LayOut() = 0;
    // Draws the still picture of page Page (1-based) into Target, which has the region's
    // size and is already filled with the LED background.
    virtual void DrawPage(int page, QImage &target) = 0;
    // The next preview frame, owned by the caller; a null bitmap when there is none.
    virtual TLedBitmap NextFrame() = 0;
    // A preview run starts from its first frame.
    virtual void RestartFrames() {}
    // Whether the content shows nothing at all (the editor leaves such regions out of the
    // card files); kinds that always show something keep the default.
    virtual bool IsContentEmpty() { return false; }
};

// Renderer factories by region kind, filled by the render layer at start.
class TRegionRenderers
{
public:
    using Factory = std::function<std::unique_ptr<IRegionRenderer>(TRegionInfo &)>;

    static void Register(TRegionKind kind, Factory factory);
    static void Unregister(TRegionKind kind);
    // The renderer of the region's kind; null when none is registered.
    static std::unique_ptr<IRegionRenderer> Create(TRegionInfo &region);
};
