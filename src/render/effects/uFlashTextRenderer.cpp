/*
 * Previews a region's dynamic text by asking the effects manager for one frame after another and
 * starting over after the last. When no effect frame can be had, it draws the text as a still
 * picture instead.
 */
#include "effects/uFlashTextRenderer.h"

#include "effects/uEffectsManager.h"
#include "regions/uFlashTextRegionInfo.h"
#include "uLogHandler.h"
#include "uRegionTextPainter.h"
#include "uTextException.h"

int TFlashTextRenderer::LayOut()
{
    m_frame = 1;
    return 1;
}

TLedBitmap TFlashTextRenderer::StillFrame() const
{
    const TLedRect area = m_region.GetInnerRect();
    if (area.Width <= 0 || area.Height <= 0)
        return {};
    TLedBitmap frame(area.Width, area.Height);
    frame.fill(TRegionInfo::LedBackground);
    TRegionTextPainter::DrawTextToBitmap(frame, m_region.Text(), {}, false, 0, m_region.Font());
    return frame;
}

void TFlashTextRenderer::DrawPage(int, QImage &target)
{
    // One line in the font colour, centred both ways.
    TRegionTextPainter::DrawTextToBitmap(target, m_region.Text(), {}, false, 0, m_region.Font());
}

TLedBitmap TFlashTextRenderer::NextFrame()
{
    // The count is known only after a successful frame. With 5 frames, m_frame is 6 after the last
    // one and returns to 1 here.
    if (m_frameCount > 0 && m_frame > m_frameCount)
        m_frame = 1;
    TLedBitmap frame;
    try {
        int count = 0;
        frame = EffectsManager::Instance().GetTextEffectFrame(m_region, m_frame, count);
        m_frameCount = count;
    } catch (const TTextException &e) {
        // Shown once per message: the preview keeps asking for frames.
        if (e.Text() != m_loggedError) {
            m_loggedError = e.Text();
            TLogHandler::Log(e.Text());
        }
        m_frameCount = 0;
    }
    // The frame number does not advance for a still picture, so the next call tries the same frame
    // again.
    if (frame.isNull())
        return StillFrame();
    ++m_frame;
    return frame;
}
