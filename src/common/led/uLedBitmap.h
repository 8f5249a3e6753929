#pragma once

#include <QImage>

// The bitmap of every rendered page, preview frame, effect frame and glyph: 32-bit ARGB,
// not premultiplied, at 96 DPI so that point sizes of text drawn on it come out the same
// size in pixels everywhere. A new bitmap is transparent black.
class TLedBitmap : public QImage
{
public:
    static constexpr int DotsPerMeter = 3780; // 96 DPI

    TLedBitmap() = default;
    TLedBitmap(int width, int height);
    // A copy of any image, converted to the bitmap format and resolution.
    explicit TLedBitmap(const QImage &image);

    static TLedBitmap Create(int width, int height) { return TLedBitmap(width, height); }

    // Gives any image the bitmap resolution (format untouched).
    static void SetLedResolution(QImage &image);
};

inline int GetImageWidth(const QImage &image) { return image.width(); }
inline int GetImageHeight(const QImage &image) { return image.height(); }
inline QSize GetImageSize(const QImage &image) { return image.size(); }
