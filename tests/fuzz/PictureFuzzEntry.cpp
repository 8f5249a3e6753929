#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "picture/uGifSampler.h"
#include "picture/uPictureIntake.h"
#include "led/uPictureBudget.h"
#include "led/uPictureLoader.h"
#include "uImageMaker.h"
#include "uTextException.h"

#include <algorithm>

namespace {

const QSize kRegion(32, 16);

// The pixels an input declares it decodes to: every frame at its canvas.
qint64 DeclaredPixels(const TPictureShape &shape)
{
    return qint64(std::max(0, shape.Canvas.width())) * std::max(0, shape.Canvas.height())
           * std::max(1, shape.Frames);
}

// An input is decoded only while it declares at most this much: the readers are explored,
// not the budget, whose bounds let one input decode for seconds. Larger shapes meet the
// budget's check alone, which refuses them before any decoding anyway.
constexpr qint64 kMostPixels = qint64(1) << 20;

bool Small(const TPictureShape &shape)
{
    if (DeclaredPixels(shape) <= kMostPixels)
        return true;
    try {
        TPictureBudget::Check(shape, kRegion, QStringLiteral("fuzz"));
    } catch (const TTextException &) {
        // refused on its shape
    }
    return false;
}

} // namespace

void PictureFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const TPictureShape shape = TPictureIntake(bytes, QStringLiteral("fuzz")).Shape();
    // The GIF reader of large screens decodes only the frames' own pixels, whatever the
    // screen declares: it is fed every GIF.
    if (shape.Gif)
        TGifSampler::Read(
            bytes, [](QSize screen) { return TGifSampler::Stretch(screen, kRegion); }, 8, [](const QImage &) {});
    const ImageMaker maker(kRegion.width(), kRegion.height(), TColorFilterOptions::ForScreen(3, 0, 28));
    try {
        if (Small(shape)) {
            maker.GetAllFrames(bytes, QStringLiteral("fuzz"));
            maker.GetFrame(bytes, 2, QStringLiteral("fuzz"));
        }
        // As a file, the readers of the loader's chain may take what the one that picks by
        // content does not.
        const QString file = WriteFuzzFile(QStringLiteral("fuzz.picture"), bytes);
        if (Small(PictureFileShape(file))) {
            maker.LoadPicture(file);
            maker.LoadPictureAsPages(file, true);
        }
    } catch (const TTextException &) {
        // no picture, or more than a region holds
    }
}
