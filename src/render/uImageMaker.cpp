#include "uImageMaker.h"

#include "led/uPictureBudget.h"
#include "led/uPictureLoader.h"
#include "picture/uGifSampler.h"
#include "uNearestSamples.h"
#include "uTextException.h"

#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include <immintrin.h>

ImageMaker::ImageMaker(int width, int height, const TColorFilterOptions &options)
    : m_width(width), m_height(height), m_options(options)
{
}

void ImageMaker::ReadFrames(const TPictureIntake &intake, int last,
                            const std::function<void(const QImage &)> &take) const
{
    // Refused on what the file declares, before a frame is decoded; then every frame is
    // handed on (and shrunk) before the next one is decoded. A GIF's frames are composed
    // straight at the region's size, with the pixels a stretch of the whole frame would pick.
    const QSize region(m_width, m_height);
    const auto picker = [region](QSize screen) {
        const TNearestSamples samples = TNearestSamples::For(screen, region, QImage::Format_ARGB32);
        return samples.Complete() ? TGifSampler::TPicks{samples.Columns(), samples.Rows()}
                                  : TGifSampler::Stretch(screen, region);
    };
    intake.Frames(picker, {region, false}, last, TPictureBudget::FramesCheck(region, intake.Name()), take);
}

int ImageMaker::GetFrameCount(const QString &fileName) const { return TPictureIntake::OfFile(fileName).Shape().Frames; }

int ImageMaker::GetImageFrameCount(const QByteArray &image) { return TPictureIntake(image, {}).Shape().Frames; }

TLedBitmap ImageMaker::LoadFrame(const QString &fileName, int frameNumber) const
{
    return FrameOf(TPictureIntake::OfFile(fileName), frameNumber);
}

TLedBitmap ImageMaker::GetFrame(const QByteArray &image, int frameNumber, const QString &name) const
{
    return FrameOf(TPictureIntake(image, name), frameNumber);
}

TLedBitmap ImageMaker::FrameOf(const TPictureIntake &intake, int frameNumber) const
{
    if (frameNumber <= 0)
        return {};
    QImage wanted;
    int count = 0;
    ReadFrames(intake, frameNumber, [&](const QImage &frame) {
        if (++count == frameNumber)
            wanted = frame;
    });
    return wanted.isNull() ? TLedBitmap() : MakeBitmap(wanted, false);
}

std::vector<TLedBitmap> ImageMaker::LoadAllFrames(const QString &fileName) const
{
    std::vector<TLedBitmap> pages = AllFramesOf(TPictureIntake::OfFile(fileName));
    // A file without a single frame is an animation that cannot be read, not one of none.
    if (pages.empty())
        throw TTextException(QStringLiteral("%1: %2").arg(InvalidPictureText(), fileName));
    return pages;
}

std::vector<TLedBitmap> ImageMaker::GetAllFrames(const QByteArray &image, const QString &name) const
{
    return AllFramesOf(TPictureIntake(image, name));
}

std::vector<TLedBitmap> ImageMaker::AllFramesOf(const TPictureIntake &intake) const
{
    std::vector<TLedBitmap> pages;
    ReadFrames(intake, std::numeric_limits<int>::max(),
               [&](const QImage &frame) { pages.push_back(MakeBitmap(frame, false)); });
    return pages;
}

TLedBitmap ImageMaker::LoadPicture(const QString &fileName) const
{
    // Only the first frame is shown: a larger picture than the reader takes is named as
    // such rather than as an unreadable one.
    const QSize region(m_width, m_height);
    TLedBitmap picture;
    if (!LoadPictureToBitmap(fileName, picture, {region, false}, TPictureBudget::StillCheck(region, fileName)))
        throw TTextException(QStringLiteral("%1: %2").arg(InvalidPictureText(), fileName));
    return MakeBitmap(picture, false);
}

std::vector<TLedBitmap> ImageMaker::LoadPictureAsPages(const QString &fileName, bool textMode) const
{
    const QSize region(m_width, m_height);
    // Refused on what the file declares, before anything is decoded: the picture and its
    // pages are held together. A GIF is read only as wide as a page shows it.
    const TPictureIntake intake = TPictureIntake::OfFile(fileName);
    QImage picture;
    const auto picker = [this](QSize screen) { return TGifSampler::Crop(screen, QSize(m_width, screen.height())); };
    intake.Frames(picker, {}, 1, TPictureBudget::StripsCheck(region, fileName),
                  [&picture](const QImage &frame) { picture = frame; });
    if (picture.isNull())
        throw TTextException(QStringLiteral("%1: %2").arg(InvalidPictureText(), fileName));
    std::vector<TLedBitmap> pages;
    if (region.isEmpty())
        return pages;
    const int count = static_cast<int>((qint64(picture.height()) + m_height - 1) / m_height);
    TPictureBudget::CheckPages(TPictureShape::Drawn(picture.size()), count, region, fileName);
    for (int top = 0; top < picture.height(); top += m_height) {
        // Transparent pixels show the LED background, as on the card.
        TLedBitmap page(m_width, m_height);
        page.fill(0xFF000000);
        QPainter painter(&page);
        const int rows = std::min(m_height, picture.height() - top);
        painter.drawImage(QPoint(0, 0), picture, QRect(0, top, picture.width(), rows));
        painter.end();
        pages.push_back(MakeBitmap(page, textMode));
    }
    return pages;
}

namespace {

bool HasTranslucentPixels(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return true; // told by the conversion
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QRgb all = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            all &= line[x];
        if (all < 0xFF000000u)
            return true;
    }
    return false;
}

// One row of the stretch: the picked pixels of the source row into the line; returns all of
// them and-ed together (whether any is not opaque).
QRgb GatherRowPlain(const QRgb *from, const int *columns, int width, QRgb *line)
{
    QRgb all = ~QRgb{0};
    for (int x = 0; x < width; ++x)
        all &= line[x] = from[columns[x]];
    return all;
}

// The same sixteen pixels at a time: picked one by one, they took a third of the image
// maker's time.
__attribute__((target("avx512f"))) QRgb GatherRowWide(const QRgb *from, const int *columns, int width, QRgb *line)
{
    __m512i all = _mm512_set1_epi32(-1);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m512i picked =
            _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, _mm512_loadu_si512(columns + x), from, 4);
        _mm512_storeu_si512(line + x, picked);
        all = _mm512_and_si512(all, picked);
    }
    alignas(64) QRgb lanes[16];
    _mm512_store_si512(lanes, all);
    QRgb picked = GatherRowPlain(from, columns + x, width - x, line + x);
    for (const QRgb lane : lanes)
        picked &= lane;
    return picked;
}

QRgb GatherRow(const QRgb *from, const int *columns, int width, QRgb *line)
{
    static const bool wide = __builtin_cpu_supports("avx512f");
    return wide ? GatherRowWide(from, columns, width, line) : GatherRowPlain(from, columns, width, line);
}

// The lines of a row that the picks from Low to High read, asked for ahead: left to the
// row's gathers, its lines are fetched a gather at a time and each gather waits for them.
void PrefetchPicks(const QRgb *row, const std::vector<int> &columns, int low, int high)
{
    constexpr std::ptrdiff_t Line = 64;
    const char *const first = reinterpret_cast<const char *>(row + low);
    const char *const last = reinterpret_cast<const char *>(row + high);
    if ((last - first) / Line <= std::ptrdiff_t(columns.size())) {
        for (const char *at = first; at <= last; at += Line)
            __builtin_prefetch(at);
    } else {
        // Picks further apart than a line: only the lines picked from.
        for (const int column : columns)
            __builtin_prefetch(row + column);
    }
}

// The stretch gathered row by row straight into the filter: QImage's picks, without the
// full-size picture it would make first. Null when a picked pixel is not opaque (premultiplied
// over black, it is for QImage's own stretch to say) or QImage would leave a pixel blank.
TLedBitmap GatheredAndFiltered(const QImage &image, const QSize &size, bool textMode,
                               const TColorFilterOptions &options)
{
    const bool alpha = image.hasAlphaChannel();
    const TNearestSamples samples = TNearestSamples::For(image.size(), size, image.format());
    if (!samples.Complete())
        return {};
    const std::vector<int> &columns = samples.Columns(), &rows = samples.Rows();
    const int width = size.width();
    const auto extremes = std::minmax_element(columns.begin(), columns.end());
    const int low = *extremes.first, high = *extremes.second;
    const auto fill = [&](int y, QRgb *line, bool aboveAtHand) {
        const std::size_t row = std::size_t(y);
        if (aboveAtHand && rows[row] == rows[row - 1])
            return TColorFilter::TFilled::AsAbove;
        if (row + 1 < rows.size() && rows[row + 1] != rows[row])
            PrefetchPicks(reinterpret_cast<const QRgb *>(image.constScanLine(rows[row + 1])), columns, low, high);
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(rows[row]));
        const QRgb all = 0xFF000000u & GatherRow(from, columns.data(), width, line);
        return alpha && all < 0xFF000000u ? TColorFilter::TFilled::Refused : TColorFilter::TFilled::Written;
    };
    return TColorFilter::FilterFilledRows(size, fill, textMode, false, options);
}

} // namespace

TLedBitmap ImageMaker::MakeBitmap(const QImage &image, bool textMode) const
{
    if (m_width <= 0 || m_height <= 0)
        return {};
    const QSize size(m_width, m_height);
    const TColorFilterOptions options = textMode ? m_options.WithTextPalette() : m_options.WithPictureThreshold();
    const QImage::Format format = image.format();
    if (image.size() != size
        && (format == QImage::Format_ARGB32 || format == QImage::Format_RGB32
            || format == QImage::Format_ARGB32_Premultiplied)) {
        TLedBitmap page = GatheredAndFiltered(image, size, textMode, options);
        if (!page.isNull())
            return page;
    }
    QImage scaled;
    if (image.isNull()) {
        scaled = QImage(size, QImage::Format_RGB32);
        scaled.fill(0xFF000000);
    } else {
        // Nearest neighbour, the aspect not kept: QImage scales several times faster than
        // a painter drawing onto a non-premultiplied bitmap.
        scaled = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Transparent parts show the LED background: over black, a premultiplied pixel is
        // the colour it shows (the filter takes every pixel as opaque). An opaque picture
        // in a format with alpha is left as it is: premultiplying would change nothing.
        if (scaled.hasAlphaChannel() && HasTranslucentPixels(scaled)) {
            scaled.convertTo(QImage::Format_ARGB32_Premultiplied);
            scaled.reinterpretAsFormat(QImage::Format_RGB32);
        }
    }
    return TColorFilter::ApplyColorFilter(std::move(scaled), textMode, false, options);
}
