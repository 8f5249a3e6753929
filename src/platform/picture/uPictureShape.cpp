#include "picture/uPictureShape.h"

#include <QImage>
#include <QImageReader>

#include <array>

namespace {

constexpr int MaxFrames = 65535; // past this a shape is refused whatever its pages

// Bytes read within the file: what lies past its end reads as zero.
class TBytes
{
public:
    explicit TBytes(const QByteArray &bytes) : m_bytes(bytes) {}
    qsizetype Size() const { return m_bytes.size(); }
    int Byte(qsizetype at) const
    {
        return at >= 0 && at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[at]) : 0;
    }
    int Word(qsizetype at) const { return Byte(at) | Byte(at + 1) << 8; }
    qint64 Long(qsizetype at) const { return qint64(Word(at)) | qint64(Word(at + 2)) << 16; }
    qint64 BigLong(qsizetype at) const
    {
        return qint64(Byte(at)) << 24 | Byte(at + 1) << 16 | Byte(at + 2) << 8 | Byte(at + 3);
    }
    bool Has(qsizetype at, QByteArrayView text) const { return m_bytes.mid(at, text.size()) == text; }
    QByteArray Mid(qsizetype at, qsizetype size) const { return m_bytes.mid(at, size); }

private:
    const QByteArray &m_bytes;
};

// The blocks of a GIF: the logical screen, then extensions and image descriptors, each
// followed by data sub-blocks, up to the trailer.
class TGifWalk
{
public:
    explicit TGifWalk(const QByteArray &bytes) : m_bytes(bytes) {}

    TPictureShape Shape()
    {
        m_at = 6;
        int width = Word(), height = Word();
        const int flags = Byte();
        m_at += 2 + ColourTableSize(flags);
        TPictureShape shape;
        shape.Gif = true;
        shape.Scalable = true;
        while (m_at < m_bytes.Size()) {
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
    int Byte() { return m_bytes.Byte(m_at++); }
    int Word()
    {
        const int value = m_bytes.Word(m_at);
        m_at += 2;
        return value;
    }
    static int ColourTableSize(int flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; }
    void SkipSubBlocks()
    {
        while (m_at < m_bytes.Size()) {
            const int size = Byte();
            if (size == 0)
                return;
            m_at += size;
        }
    }

    TBytes m_bytes;
    qsizetype m_at = 0;
};

const QByteArray PngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// A PNG's size from its header; invalid when the bytes are no PNG.
QSize PngSize(const TBytes &bytes, qsizetype at)
{
    if (!bytes.Has(at, PngSignature) || !bytes.Has(at + 12, "IHDR"))
        return {};
    return QSize(int(std::min<qint64>(bytes.BigLong(at + 16), INT_MAX)),
                 int(std::min<qint64>(bytes.BigLong(at + 20), INT_MAX)));
}

// The side an Apple icon's element of this type has; 0 for masks and other elements.
int AppleIconSide(QByteArrayView type)
{
    static const std::array<std::pair<const char *, int>, 18> sides{{
        // clang-format off
        {"ICON", 32}, {"ICN#", 32}, {"icm#", 16}, {"ics#", 16}, {"is32", 16}, {"il32", 32},
        {"ih32", 48}, {"it32", 128}, {"icp4", 16}, {"icp5", 32}, {"icp6", 64}, {"ic04", 16},
        {"ic05", 32}, {"ic07", 128}, {"ic08", 256}, {"ic09", 512}, {"ic10", 1024}, {"ic11", 32},
        // clang-format on
    }};
    for (const auto &[name, side] : sides)
        if (type == QByteArrayView(name))
            return side;
    if (type == "ic12")
        return 64;
    if (type == "ic13")
        return 256;
    if (type == "ic14")
        return 512;
    return 0;
}

void Include(TPictureShape &shape, QSize size)
{
    shape.Canvas = shape.Canvas.expandedTo(size);
    ++shape.Frames;
}

void TakeFormat(TPictureShape &shape, int format)
{
    // A reader that cannot tell (no handler, or one without the option) may answer any
    // number: taken as a whole number before it is used as a format.
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return;
    const auto pixel = QImage::Format(format);
    shape.BytesPerPixel = std::max(1, int(QImage::toPixelFormat(pixel).bitsPerPixel() / 8));
    shape.Converted =
        pixel != QImage::Format_ARGB32 && pixel != QImage::Format_RGB32 && pixel != QImage::Format_ARGB32_Premultiplied;
}

} // namespace

qint64 TPictureShape::DecodedBytes() const
{
    const QSize size = Decoded.isValid() ? Decoded : Canvas;
    return qint64(std::max(0, size.width())) * std::max(0, size.height()) * WholeBytesPerPixel();
}

std::optional<TPictureShape> TPictureShape::OfGif(const QByteArray &bytes)
{
    if (!IsGif(bytes))
        return std::nullopt;
    return TGifWalk(bytes).Shape();
}

std::optional<TPictureShape> TPictureShape::OfIcon(const QByteArray &data)
{
    // The directory, then each entry: a PNG of its own size, or a device-independent
    // bitmap whose header holds its size (twice the height, for the mask).
    const TBytes bytes(data);
    const int type = bytes.Word(2), count = bytes.Word(4);
    if (bytes.Word(0) != 0 || (type != 1 && type != 2) || count == 0)
        return std::nullopt;
    TPictureShape shape;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + qsizetype(i) * 16;
        if (entry + 16 > bytes.Size())
            break;
        const qsizetype at = bytes.Long(entry + 12);
        const QSize png = PngSize(bytes, at);
        if (png.isValid()) {
            Include(shape, png);
        } else if (bytes.Long(at) >= 40) {
            const qint64 width = bytes.Long(at + 4), height = bytes.Long(at + 8);
            Include(shape, QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height / 2, INT_MAX))));
        } else {
            // What the directory says, where the entry tells nothing better.
            Include(shape, QSize(bytes.Byte(entry) ? bytes.Byte(entry) : 256,
                                 bytes.Byte(entry + 1) ? bytes.Byte(entry + 1) : 256));
        }
    }
    return shape.Frames > 0 ? std::optional(shape) : std::nullopt;
}

std::optional<TPictureShape> TPictureShape::OfAppleIcon(const QByteArray &data)
{
    const TBytes bytes(data);
    if (!bytes.Has(0, "icns"))
        return std::nullopt;
    TPictureShape shape;
    const qsizetype end = std::min<qint64>(bytes.Size(), bytes.BigLong(4));
    for (qsizetype at = 8; at + 8 <= end && shape.Frames <= MaxFrames;) {
        const qint64 length = bytes.BigLong(at + 4);
        const QSize png = PngSize(bytes, at + 8);
        const int side = AppleIconSide(QByteArrayView(data).sliced(at, 4));
        if (png.isValid())
            Include(shape, png);
        else if (side > 0)
            Include(shape, QSize(side, side));
        if (length < 8)
            break;
        at += length;
    }
    return shape.Frames > 0 ? std::optional(shape) : std::nullopt;
}

std::optional<TPictureShape> TPictureShape::OfMng(const QByteArray &data)
{
    const TBytes bytes(data);
    if (!bytes.Has(0, "\x8aMNG\r\n\x1a\n") || !bytes.Has(12, "MHDR"))
        return std::nullopt;
    TPictureShape shape;
    shape.Canvas = QSize(int(std::min<qint64>(bytes.BigLong(16), INT_MAX)),
                         int(std::min<qint64>(bytes.BigLong(20), INT_MAX)));
    // The nominal frame count (0: not told): the frames are counted as they come too.
    shape.Frames = int(std::clamp<qint64>(bytes.BigLong(32), 1, MaxFrames + 1));
    return shape;
}

std::optional<TPictureShape> TPictureShape::OfReader(QImageReader &reader)
{
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    TPictureShape shape;
    shape.Canvas = size;
    shape.Frames = std::max(1, reader.imageCount());
    TakeFormat(shape, static_cast<int>(reader.imageFormat()));
    shape.Scalable = reader.supportsOption(QImageIOHandler::ScaledSize) && shape.BytesPerPixel <= 4;
    return shape;
}
