#include "uNearestSamples.h"

#include <QImage>

#include <mutex>
#include <tuple>

namespace {

// Pixel indices are written in the colour bits of opaque pixels.
constexpr int MaxIndex = 0xFFFFFF;
constexpr QRgb Opaque = 0xFF000000u;

} // namespace

TNearestSamples TNearestSamples::For(const QSize &source, const QSize &target, QImage::Format format)
{
    TNearestSamples samples;
    if (source.isEmpty() || target.isEmpty())
        return samples;
    samples.m_columns = Axis(source.width(), target.width(), true, format);
    samples.m_rows = Axis(source.height(), target.height(), false, format);
    if (!samples.m_columns || !samples.m_rows)
        samples = {};
    return samples;
}

TNearestSamples::TPicks TNearestSamples::Axis(int source, int target, bool columns, QImage::Format format)
{
    // The same few region and picture sizes come again and again: a picture per frame,
    // a page per strip.
    struct TKept
    {
        int Source, Target;
        bool Columns;
        QImage::Format Format;
        TPicks Picks;
    };
    constexpr std::size_t Keep = 8;
    static std::mutex lock;
    static std::vector<TKept> kept;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const TKept &k : kept)
            if (std::tie(k.Source, k.Target, k.Columns, k.Format) == std::tie(source, target, columns, format))
                return k.Picks;
    }
    TPicks picks = MeasureAxis(source, target, columns, format);
    std::lock_guard<std::mutex> guard(lock);
    if (kept.size() == Keep)
        kept.erase(kept.begin());
    kept.push_back({source, target, columns, format, picks});
    return picks;
}

TNearestSamples::TPicks TNearestSamples::MeasureAxis(int source, int target, bool columns, QImage::Format format)
{
    if (source > MaxIndex + 1 || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return {};
    // A strip one pixel across: a pure scale picks columns whatever the rows do, and rows
    // whatever the columns do.
    QImage strip(columns ? QSize(source, 1) : QSize(1, source), format);
    for (int i = 0; i < source; ++i)
        reinterpret_cast<QRgb *>(strip.scanLine(columns ? 0 : i))[columns ? i : 0] = Opaque | QRgb(i);
    const QImage stretched = strip.scaled(columns ? QSize(target, 1) : QSize(1, target), Qt::IgnoreAspectRatio,
                                          Qt::FastTransformation);
    if (stretched.size() != (columns ? QSize(target, 1) : QSize(1, target)))
        return {};
    auto picks = std::make_shared<std::vector<int>>(std::size_t(target));
    for (int i = 0; i < target; ++i) {
        const QRgb pixel = reinterpret_cast<const QRgb *>(stretched.constScanLine(columns ? 0 : i))[columns ? i : 0];
        if ((pixel & Opaque) != Opaque || int(pixel & 0xFFFFFFu) >= source)
            return {};
        (*picks)[std::size_t(i)] = int(pixel & 0xFFFFFFu);
    }
    return picks;
}
