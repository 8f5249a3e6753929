/*
 * Draws opening, closing and blind effects by turning the frame number n into whole-pixel
 * rectangles for Reveal or CoverRects, and ends each run with a null picture.
 */
#include "uCurtains.h"

namespace EntryAnimation {

const QImage *CurtainUp::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int size = m_horizontal ? Width() : Height();
    // The extra frame serves odd sizes: at width 65, n = 32 leaves out the last column, while n =
    // 33 spans -1 to 65.
    if (n > size / 2 + 1)
        return nullptr;
    // The opening grows from the middle pixel out, on whole pixels.
    if (m_horizontal) {
        const int left = Width() / 2 - n;
        Reveal(QRectF(left, 0, 2 * n, Height()));
    } else {
        const int top = Height() / 2 - n;
        Reveal(QRectF(0, top, Width(), 2 * n));
    }
    return &OutputBitmap();
}

const QImage *CurtainFall::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int size = m_horizontal ? Width() : Height();
    if (n > size / 2 + 1)
        return nullptr;
    if (m_horizontal)
        CoverRects({QRectF(n, 0, Width() - 2 * n, Height())});
    else
        CoverRects({QRectF(0, n, Width(), Height() - 2 * n)});
    return &OutputBitmap();
}

const QImage *Blind::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int size = m_vertical ? Height() : Width();
    // The added pixel lets 20 slats reach past the full size: 100 gives 6, and 20 * 6 = 120.
    const int slat = size / 20 + 1;
    if (n > size / 2 + 1 || n > slat)
        return nullptr;
    std::vector<QRectF> covered;
    covered.reserve(20);
    for (int b = 0; b < 20; ++b) {
        // With slat 6 and n = 2, the second slat's rectangle runs from 8 to 12 for a positive
        // direction, else from 6 to 10.
        const int start = m_direction > 0 ? b * slat + n : b * slat;
        const int extent = slat - n;
        if (m_vertical)
            covered.emplace_back(0, start, Width(), extent);
        else
            covered.emplace_back(start, 0, extent, Height());
    }
    CoverRects(covered);
    return &OutputBitmap();
}

} // namespace EntryAnimation
