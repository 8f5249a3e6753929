/*
 * Covers what is still hidden with twenty stripes or a series of bands, worked out afresh from the
 * frame number, with no state of its own between calls.
 */
#include "uStripes.h"

namespace EntryAnimation {

const QImage *Intersperse::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int w = Width();
    const int h = Height();
    if (n > (m_vertical ? h : w))
        return nullptr;
    // The + 1 makes twenty stripes reach past the side: 119 / 20 is 5, which would leave 19 pixels
    // bare, while 6 reaches 120.
    const int t = (m_vertical ? w : h) / 20 + 1;
    std::vector<QRectF> covered;
    covered.reserve(20);
    for (int i = 0; i < 20; ++i) {
        const bool odd = i % 2 != 0;
        if (m_vertical)
            covered.emplace_back(i * t, odd ? n : 0, t, h - n);
        else
            covered.emplace_back(odd ? n : 0, i * t, w - n, t);
    }
    CoverRects(covered);
    return &OutputBitmap();
}

const QImage *RollingBlind::GetOutputBitmap()
{
    const int n = BeginFrame();
    const int size = m_columns ? Width() : Height();
    const int count = qMax(size / 16 + 1, 10);
    const int band = size / count + 1;
    // trunc(x / (count / band)) for x >= 0, in exact integers so that whole quotients are
    // not lost to rounding.
    const auto steps = [&](int x) { return x * band / count; };
    if (steps(n) > band)
        return nullptr;
    std::vector<QRectF> covered;
    covered.reserve(static_cast<std::size_t>(count) + 1);
    for (int k = count; k >= 0; --k) {
        // Band k = count opens last, which is why steps(n) ends the run. At size 160 there are 11
        // bands of 15: on frame 1 band 11 keeps 14 pixels and band 10 keeps 13; on frame 11 band
        // 11 is down to 0.
        const int e = band - steps(count + n - k);
        if (e < 0)
            continue;
        if (m_columns)
            covered.emplace_back(band * k - e, 0, e, Height());
        else
            covered.emplace_back(0, band * k - e, Width(), e);
    }
    CoverRects(covered);
    return &OutputBitmap();
}

} // namespace EntryAnimation
