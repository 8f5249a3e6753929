#include "led/uPictureBudget.h"

#include "buffers/uBufferFactory.h"
#include "led/uPictureTexts.h"
#include "uTextException.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <optional>

namespace {

// The blocks of a GIF: the logical screen, then extensions and image descriptors, each
// followed by data sub-blocks, up to the trailer.
class TGifWalk
{
public:
    explicit TGifWalk(const QByteArray &bytes) : m_bytes(bytes) {}

    std::optional<TPictureShape> Shape()
    {
        if (!m_bytes.startsWith("GIF87a") && !m_bytes.startsWith("GIF89a"))
            return std::nullopt;
        m_at = 6;
        int width = Word(), height = Word();
        const int flags = Byte();
        m_at += 2 + ColourTableSize(flags);
        TPictureShape shape;
        shape.Gif = true;
        while (m_at < m_bytes.size()) {
            const int block = Byte();
            if (block == 0x21) {
                ++m_at; // label
                SkipSubBlocks();
            } else if (block == 0x2C) {
                const int left = Word(), top = Word(), w = Word(), h = Word();
                m_at += ColourTableSize(Byte()) + 1; // table, LZW code size
                SkipSubBlocks();
                width = std::max(width, left + w);
                height = std::max(height, top + h);
                ++shape.Frames;
            } else {
                break; // the trailer, or bytes no reader goes past
            }
        }
        shape.Canvas = QSize(width, height);
        return shape;
    }

private:
    int Byte() { return m_at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at++]) : (++m_at, 0); }
    int Word()
    {
        const int low = Byte();
        return low | (Byte() << 8);
    }
    static int ColourTableSize(int flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; }
    void SkipSubBlocks()
    {
        while (m_at < m_bytes.size()) {
            const int size = Byte();
            if (size == 0)
                return;
            m_at += size;
        }
    }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

} // namespace

TPictureShape TPictureShape::Of(const QByteArray &bytes)
{
    if (const std::optional<TPictureShape> gif = TGifWalk(bytes).Shape())
        return *gif;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    TPictureShape shape;
    if (!reader.canRead())
        return shape;
    shape.Canvas = reader.size();
    shape.Frames = std::max(1, reader.imageCount());
    shape.BytesPerPixel = BytesPerPixelOf(reader);
    return shape;
}

int TPictureShape::BytesPerPixelOf(const QImageReader &reader)
{
    // A reader that cannot tell (no file, no handler) may answer any number: taken as a
    // whole number before it is used as a format.
    const int format = static_cast<int>(reader.imageFormat());
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return 4;
    return std::max(4, static_cast<int>(QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel() / 8));
}

void TPictureBudget::Limit(QImageReader &reader) { reader.setAllocationLimit(AllocationLimitMB); }

QSize TPictureBudget::DecodeSize(const QImageReader &reader, QSize used, bool keepAspect)
{
    if (!used.isValid() || used.isEmpty())
        return {};
    const QSize whole = reader.size();
    if (!whole.isValid() || qint64(whole.width()) * whole.height() * 4 <= MaxWholeStillBytes
        || !reader.supportsOption(QImageIOHandler::ScaledSize))
        return whole;
    // A reader of 16 bits a channel decodes whole before it scales, into a second frame.
    if (TPictureShape::BytesPerPixelOf(reader) > 4)
        return whole;
    return UsedSize(whole, used, keepAspect);
}

QSize TPictureBudget::UsedSize(QSize whole, QSize used, bool keepAspect)
{
    if (!keepAspect)
        return whole.boundedTo(used);
    // Fitted in any turn, no side is shown larger than the use's longer side.
    const double longest = std::max(used.width(), used.height());
    const double scale = std::min(1.0, longest / std::min(whole.width(), whole.height()));
    return QSize(std::max(1, qRound(whole.width() * scale)), std::max(1, qRound(whole.height() * scale)));
}

bool TPictureBudget::SampledGif(const TPictureShape &shape)
{
    return shape.Gif &&
           qint64(std::max(0, shape.Canvas.width())) * std::max(0, shape.Canvas.height()) * 4 > MaxWholeStillBytes;
}

namespace {

[[noreturn]] void RaiseTooLarge(const TPictureShape &shape, const QString &fileName)
{
    // A still picture has no frames to count (and English no "1 frames").
    if (shape.Frames == 1)
        throw TTextException(PictureTexts::TooLargeStill.Text({fileName, shape.Canvas.width(), shape.Canvas.height()}));
    throw TTextException(
        PictureTexts::TooLarge.Text({fileName, shape.Canvas.width(), shape.Canvas.height(), shape.Frames}));
}

} // namespace

void TPictureBudget::Check(const TPictureShape &shape, QSize region, const QString &fileName)
{
    const qint64 canvas = qint64(std::max(0, shape.Canvas.width())) * std::max(0, shape.Canvas.height());
    const qint64 frames = std::max(1, shape.Frames);
    if (canvas * std::max(4, shape.BytesPerPixel) > qint64(AllocationLimitMB) * 1024 * 1024
        || canvas * frames > MaxDecodedPixels || frames > MaxFrames)
        RaiseTooLarge(shape, fileName);
    CheckPages(shape, static_cast<int>(frames), region, fileName);
}

bool TPictureBudget::PagesFit(qint64 pages, QSize region)
{
    const qint64 page = qint64(std::max(1, region.width())) * std::max(1, region.height());
    const qint64 total = page * std::max<qint64>(1, pages);
    return total <= MaxPagePixels && total <= BufferFactory::MaxBufferSize * 8;
}

void TPictureBudget::CheckPages(const TPictureShape &shape, int pages, QSize region, const QString &fileName)
{
    if (!PagesFit(pages, region))
        RaiseTooLarge(shape, fileName);
}

bool TPictureBudget::StripsFit(const TPictureShape &shape, QSize region)
{
    const qint64 width = std::max(0, shape.Canvas.width()), height = std::max(0, shape.Canvas.height());
    const qint64 regionWidth = std::max(1, region.width()), regionHeight = std::max(1, region.height());
    if (width * height * std::max(4, shape.BytesPerPixel) > qint64(AllocationLimitMB) * 1024 * 1024)
        return false;
    const qint64 pages = (height + regionHeight - 1) / regionHeight;
    if (!PagesFit(pages, region))
        return false;
    // A GIF is read only as wide as a page shows it; another reader decodes it whole and
    // then converts what is not 32 bits a pixel.
    const qint64 frame = SampledGif(shape) ? std::min(width, regionWidth) * height * 4
                         : shape.BytesPerPixel > 4 ? width * height * (shape.BytesPerPixel + 4)
                                                   : width * height * 4;
    return frame + pages * regionWidth * regionHeight * 4 <= MaxStripBytes;
}

void TPictureBudget::CheckStrips(const TPictureShape &shape, QSize region, const QString &fileName)
{
    if (!StripsFit(shape, region))
        RaiseTooLarge(TPictureShape{shape.Canvas, 1, shape.BytesPerPixel, shape.Gif}, fileName);
}
