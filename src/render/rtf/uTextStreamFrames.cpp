/*
 * Holds the screens of a running text and gives out frames by number: either a whole screen, or a
 * window cut from the endlessly repeated text. The constructor works out the length and the count
 * once and Frame only reads them, so frames may be asked for in any order.
 */
#include "uTextStreamFrames.h"

#include <QPainter>

#include <numeric>

TTextStreamFrames::TTextStreamFrames(std::vector<TLedBitmap> screens, int gap, bool stream)
    : m_screens(std::move(screens)), m_frameCount(static_cast<int>(m_screens.size()))
{
    if (m_screens.empty() || m_screens.front().isNull())
        return;
    m_width = m_screens.front().width();
    m_gap = gap;
    // With a gap of 0 the text fills its last screen, and the plain screens already follow each
    // other without a break.
    m_stream = stream && gap > 0 && gap < m_width;
    if (!m_stream)
        return;
    m_length = static_cast<long long>(m_screens.size()) * m_width - gap;
    // Three screens of 64 with a gap of 16 hold 176 columns and give 176 / 16 = 11 frames: 11 * 64
    // = 704 columns, exactly 4 copies. The cap keeps the count within an int.
    m_frameCount = static_cast<int>(std::min<long long>(m_length / std::gcd(m_width, gap), 1 << 24));
}

TLedBitmap TTextStreamFrames::Frame(int number) const
{
    if (number < 1 || number > m_frameCount)
        return {};
    const TLedBitmap &first = m_screens[0];
    if (!m_stream)
        return m_screens[static_cast<size_t>(number - 1)];
    TLedBitmap frame(m_width, first.height());
    frame.fill(0xFF000000);
    QPainter painter(&frame);
    const int last = static_cast<int>(m_screens.size()) - 1;
    // With those numbers frame 3 starts at column 128: 48 columns come from the last screen, then
    // the position wraps to 0 and 16 come from the first.
    long long position = (static_cast<long long>(number - 1) * m_width) % m_length;
    for (int x = 0; x < m_width;) {
        const int screen = static_cast<int>(position / m_width);
        const int column = static_cast<int>(position - static_cast<long long>(screen) * m_width);
        // The last screen ends where the text does.
        const int screenWidth = screen == last ? m_width - m_gap : m_width;
        const int columns = std::min(screenWidth - column, m_width - x);
        painter.drawImage(QPoint(x, 0), m_screens[static_cast<size_t>(screen)],
                          QRect(column, 0, columns, first.height()));
        x += columns;
        position = (position + columns) % m_length;
    }
    return frame;
}
