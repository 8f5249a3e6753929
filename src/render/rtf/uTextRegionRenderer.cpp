/*
 * Keeps one layout of a region's text and serves two uses from it: a screen painted onto the
 * region, and the frames of the moving preview. LayOut comes first and again after a change of
 * text, size or colours. The frames are built when first asked for and kept until the next LayOut.
 */
#include "uTextRegionRenderer.h"

#include "regions/uTextRegionInfo.h"

#include <QPainter>

TTextRegionRenderer::TTextRegionRenderer(TTextRegionInfo &region) : m_region(region), m_maker(true, true)
{
    m_maker.SetBackColor(TRegionInfo::LedBackground);
}

int TTextRegionRenderer::LayOut()
{
    // The region's own screen's colours, whichever screen the editor shows.
    m_maker.SetFilterOptions(TColorFilterOptions::ForRegion(m_region));
    const TLedRect inner = m_region.GetInnerRect();
    const bool continuous = m_region.DisplayInfo().GetDisplayEffect() == TRegionDisplayInfo::ContinuousLeftEffect;
    m_frames.reset();
    m_nextFrame = 1;
    return m_maker.SetRtfText(m_region.Rtf(), inner.Width, continuous ? 1 : 0, inner.Height);
}

void TTextRegionRenderer::DrawPage(int page, QImage &target)
{
    if (m_region.PlainText().isEmpty() || m_maker.PageCount() < 1)
        return;
    // The kept screen is moved in, not copied: a second holder would stop its memory from being
    // used again.
    m_screen = m_maker.RenderLinePage(page, m_region.RtfInfo().VertAlignment(), true, std::move(m_screen));
    const TLedBitmap &screen = m_screen;
    if (screen.isNull())
        return;
    // The page fills the area inside the flash border, where the card shows it.
    const TLedRect inner = m_region.GetInnerRect();
    // The target begins at the region's corner, so a region at X 100 whose inner area starts at
    // 101 is painted from column 1.
    QPainter painter(&target);
    painter.drawImage(static_cast<int>(inner.X - m_region.GetX()), static_cast<int>(inner.Y - m_region.GetY()), screen);
}

bool TTextRegionRenderer::StreamsLeft() const
{
    return m_region.DisplayInfo().GetModeIndex() == 3 && m_region.ContinuousLeft();
}

const TTextStreamFrames &TTextRegionRenderer::Frames()
{
    if (!m_frames) {
        std::vector<TLedBitmap> screens;
        // Without text there are no screens, the frame count is 0 and NextFrame gives a null
        // bitmap.
        if (!m_region.PlainText().isEmpty())
            screens = m_maker.RenderLinePages(m_region.RtfInfo().VertAlignment());
        m_frames.emplace(std::move(screens), m_maker.TrailingGap(), StreamsLeft());
    }
    return *m_frames;
}

TLedBitmap TTextRegionRenderer::NextFrame()
{
    const TTextStreamFrames &frames = Frames();
    if (frames.FrameCount() == 0)
        return {};
    // The number wraps on the call after the last frame: with 3 frames the calls give 1, 2, 3 and
    // then 1 again.
    if (m_nextFrame > frames.FrameCount())
        m_nextFrame = 1;
    return frames.Frame(m_nextFrame++);
}

// A maker of its own does the check, so the kept layout, page count and frames stay as they are.
bool TTextRegionRenderer::IsContentEmpty()
{
    // The text as the card files lay it out: at the inner size.
    RtfMaker scratch(true, false);
    const TLedRect inner = m_region.GetInnerRect();
    const bool continuous = m_region.DisplayInfo().GetDisplayEffect() == TRegionDisplayInfo::ContinuousLeftEffect;
    scratch.SetRtfText(m_region.Rtf(), inner.Width, continuous ? 1 : 0, inner.Height);
    return scratch.IsEmpty();
}
