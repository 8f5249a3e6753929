#include "uEffect.h"

#include "uColorFilter.h"

#include <QPainter>

namespace EntryAnimation {

void Effect::SetSource(std::vector<TLedBitmap> sources)
{
    m_sources = std::move(sources);
    const QImage &first = m_sources.front();
    m_width = first.width();
    m_height = first.height();
    m_output = TLedBitmap(m_width, m_height);
}

QRgb Effect::Background() { return TColorFilter::BackgroundColor().GetArgb(); }

int Effect::BeginFrame()
{
    ClearOutput();
    return AdvanceFrame();
}

void Effect::ClearOutput() { m_output.fill(Background()); }

void Effect::PrepareLedPainter(QPainter &painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void Effect::Reveal(const QRectF &area)
{
    const QRectF clipped = area.intersected(QRectF(0, 0, m_width, m_height));
    if (!HasArea(clipped))
        return;
    QPainter painter(&m_output);
    PrepareLedPainter(painter);
    // Whole-pixel areas are copied as they are; others go through the rasteriser's clip so
    // the pixels whose centres lie inside are drawn.
    const QRect whole = clipped.toRect();
    if (QRectF(whole) == clipped) {
        painter.drawImage(whole.topLeft(), Picture(), whole);
        return;
    }
    painter.setClipRect(clipped);
    painter.drawImage(0, 0, Picture());
}

void Effect::Reveal(const QPainterPath &area)
{
    if (area.isEmpty())
        return;
    QPainter painter(&m_output);
    PrepareLedPainter(painter);
    painter.setClipPath(area);
    painter.drawImage(0, 0, Picture());
}

void Effect::Reveal(const QPolygonF &area)
{
    QPainterPath path;
    path.addPolygon(area);
    path.closeSubpath();
    Reveal(path);
}

void Effect::DrawPicture()
{
    QPainter painter(&m_output);
    PrepareLedPainter(painter);
    painter.drawImage(0, 0, Picture());
}

void Effect::CoverRects(const std::vector<QRectF> &areas)
{
    QPainter painter(&m_output);
    PrepareLedPainter(painter);
    painter.drawImage(0, 0, Picture());
    const QColor background = QColor::fromRgba(Background());
    for (const QRectF &area : areas) {
        if (HasArea(area))
            painter.fillRect(area, background);
    }
}

void Effect::CoverPolygons(const std::vector<QPolygonF> &areas)
{
    QPainter painter(&m_output);
    PrepareLedPainter(painter);
    painter.drawImage(0, 0, Picture());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(Background()));
    for (const QPolygonF &area : areas) {
        if (area.boundingRect().width() > 0 && area.boundingRect().height() > 0)
            painter.drawPolygon(area);
    }
}

QImage Effect::FetchNextImage()
{
    if (!m_nextImage)
        return Picture();
    QImage next = m_nextImage(0, m_modeIndex);
    if (next.isNull())
        return {};
    return next.format() == QImage::Format_ARGB32 ? next : next.convertToFormat(QImage::Format_ARGB32);
}

} // namespace EntryAnimation
