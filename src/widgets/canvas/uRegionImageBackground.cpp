// The program canvas's animated background.
#include "uRegionImage.h"

#include "uBackgroundPreview.h"

#include <QPainter>

void TRegionImage::DynamicBackgroundChanged()
{
    if (!m_program)
        return;
    if (!m_background) {
        m_background = std::make_unique<TBackgroundPreview>();
        m_background->OnFrame = [this] { update(); };
        m_background->SetPaused(!isVisible());
    }
    m_background->Update(m_program, m_backSize);
}

void TRegionImage::DrawBackgroundFrame(QImage &back) const
{
    if (!m_background || m_background->Frame().isNull())
        return;
    // The elements lie on a transparent picture of the whole screen; the border, drawn
    // later, covers its edge as on the card.
    QPainter painter(&back);
    painter.drawImage(0, 0, m_background->Frame());
}

void TRegionImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_background)
        m_background->SetPaused(false);
}

void TRegionImage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_background)
        m_background->SetPaused(true);
}
