#include "effects/uFlashTextRenderer.h"

#include "effects/uEffectsManager.h"
#include "uFlashTextRegionInfo.h"
#include "uLogHandler.h"
#include "uTextException.h"

#include <QPainter>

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
    const TLedBitmap text =
        EffectsManager::Instance().Glyphs().MakeTextBitmap(m_region.Font(), m_region.Font().Color, m_region.Text());
    if (!text.isNull()) {
        QPainter painter(&frame);
        painter.drawImage((area.Width - text.width()) / 2, (area.Height - text.height()) / 2, text);
    }
    return frame;
}

void TFlashTextRenderer::DrawPage(int, QImage &target)
{
    const TLedBitmap still = StillFrame();
    if (still.isNull())
        return;
    const TLedRect inner = m_region.GetInnerRect();
    QPainter painter(&target);
    painter.drawImage(inner.X - m_region.GetX(), inner.Y - m_region.GetY(), still);
}

TLedBitmap TFlashTextRenderer::NextFrame()
{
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
    if (frame.isNull())
        return StillFrame();
    ++m_frame;
    return frame;
}
