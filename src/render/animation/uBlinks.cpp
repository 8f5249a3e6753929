#include "uBlinks.h"

namespace EntryAnimation {

const QImage *Animator01::GetOutputBitmap()
{
    const int n = BeginFrame();
    Q_UNUSED(n);
    if (!NextImage())
        return nullptr;
    const QImage next = FetchNextImage();
    if (next.isNull())
        return nullptr;
    DrawWhole(next);
    SetDone(true);
    return &OutputBitmap();
}

const QImage *Animator18::GetOutputBitmap()
{
    const int n = AdvanceFrame();
    if (!m_endless && n > 9)
        return nullptr;
    if (n % 2 != 0)
        OutputBitmap() = Picture();
    else
        ClearOutput();
    return &OutputBitmap();
}

void Animator34::Invert(const QImage &picture, QImage &out)
{
    const QRgb background = Background();
    constexpr QRgb yellow = 0xFFFFFF00u;
    constexpr QRgb red = 0xFFFF0000u;
    constexpr QRgb green = 0xFF00FF00u;
    constexpr QRgb darkGreen = 0xFF008000u;
    constexpr QRgb black = 0xFF000000u;
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Selects, not branches: a picture's colours follow no pattern a branch could
            // learn. The LED green the colour filter produces is full green; the darker
            // one is what older pictures carry.
            const QRgb p = src[x];
            const QRgb other = p == green || p == darkGreen ? red : black;
            dst[x] = p == background ? yellow
                     : p == red      ? green
                                     : other;
        }
    }
}

const QImage *Animator34::GetOutputBitmap()
{
    const int n = AdvanceFrame();
    if (n > m_frameLimit)
        return nullptr;
    if (n % 2 == 0)
        return &Picture();
    // The picture never changes during a run, so it is recoloured once, into the output
    // bitmap that nothing else draws on.
    if (!m_inverted) {
        Invert(Picture(), OutputBitmap());
        m_inverted = true;
    }
    return &OutputBitmap();
}

} // namespace EntryAnimation
