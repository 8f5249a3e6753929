#pragma once

#include "regions/uRegionRenderer.h"
#include "uRtfMaker.h"
#include "uTextStreamFrames.h"

#include <optional>

class TTextRegionInfo;

// Region kind 0: its RTF laid out as one running line at the inner size and cut into
// screens, the region's pages; preview frames from those screens, the seamless leftward
// stream included.
class TTextRegionRenderer : public IRegionRenderer
{
public:
    explicit TTextRegionRenderer(TTextRegionInfo &region);

    int LayOut() override;
    void DrawPage(int page, QImage &target) override;
    TLedBitmap NextFrame() override;
    void RestartFrames() override { m_nextFrame = 1; }
    bool IsContentEmpty() override;

    // For tests and the editor: the frames of the current layout.
    const TTextStreamFrames &Frames();
    const RtfMaker &Maker() const { return m_maker; }

private:
    bool StreamsLeft() const;

    TTextRegionInfo &m_region;
    RtfMaker m_maker;
    std::optional<TTextStreamFrames> m_frames;
    // The screen last drawn onto the region, whose pixels the next one takes: fresh memory
    // for every keystroke would be faulted in page by page.
    TLedBitmap m_screen;
    int m_nextFrame = 1;
};
