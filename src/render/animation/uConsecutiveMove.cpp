#include "uConsecutiveMove.h"

#include <QPainter>

namespace EntryAnimation {

void ConsecutiveMove::Start()
{
    m_imageA = Picture();
    m_imageB = QImage();
    const int size = m_vertical ? Picture().height() : Picture().width();
    m_span = -size * m_direction;
    if (ModeIndex() < 0) {
        // Both pictures start outside the region on the side they enter from.
        m_posA = m_span;
        m_posB = 2 * m_span;
    } else {
        m_posA = -m_direction;
        m_posB = m_span - m_direction;
    }
}

int ConsecutiveMove::Moved(int position) const
{
    const int next = position + m_direction * Step();
    // A picture that reaches its place, or the far edge, stops there.
    const auto crosses = [&](int mark) { return (position < mark && next > mark) || (position > mark && next < mark); };
    if (crosses(0))
        return 0;
    if (crosses(-m_span))
        return -m_span;
    return next;
}

void ConsecutiveMove::DrawAt(QPainter &painter, const QImage &image, int position) const
{
    // A picture in place is drawn exactly over the area; while it is there the other one is
    // left out, so the offset must not lead by a pixel (that cut one column and left one
    // blank, on region pages and border patterns alike).
    if (m_vertical)
        painter.drawImage(0, position, image);
    else
        painter.drawImage(position, 0, image);
}

const QImage *ConsecutiveMove::End()
{
    m_ended = true;
    return nullptr;
}

const QImage *ConsecutiveMove::GetOutputBitmap()
{
    if (m_ended)
        return nullptr;
    const int n = BeginFrame();
    if (m_blinking && n % 2 == 0)
        return &OutputBitmap();
    if (m_imageA.isNull())
        Start();

    m_posA = Moved(m_posA);
    m_posB = Moved(m_posB);
    SetDone(m_posA == 0 || m_posB == 0);

    if (m_posA <= 0 && m_imageB.isNull()) {
        m_imageB = FetchNextImage();
        if (m_imageB.isNull())
            return End();
    } else if (m_posA == -m_span) {
        // ImageA has left the region: it comes round again as the next picture.
        m_posA = m_span;
        m_imageA = FetchNextImage();
        if (m_imageA.isNull())
            return End();
    }
    if (m_posB == -m_span) {
        m_posB = m_span;
        m_imageB = FetchNextImage();
        if (m_imageB.isNull())
            return End();
    }

    QPainter painter(&OutputBitmap());
    PrepareLedPainter(painter);
    if (m_imageB.isNull() || m_posB != 0)
        DrawAt(painter, m_imageA, m_posA);
    if (!m_imageB.isNull() && m_posA != 0)
        DrawAt(painter, m_imageB, m_posB);
    return &OutputBitmap();
}

} // namespace EntryAnimation
