#include "picture/uPictureIntake.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <climits>

namespace {

// A file larger than this is no picture any door takes: it would be held whole first.
constexpr qint64 MaxFileBytes = qint64(256) << 20;

// One reader over the bytes, set up as a step of the order sets it up.
class TReading
{
public:
    TReading(const QByteArray &bytes, const QByteArray &format, bool autoDetect) : m_bytes(bytes), m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        Reader.setDevice(&m_buffer);
        Reader.setFormat(format);
        Reader.setAutoDetectImageFormat(autoDetect);
        Reader.setAllocationLimit(TPictureIntake::AllocationLimitMB);
    }

private:
    QByteArray m_bytes; // shares the caller's
    QBuffer m_buffer;

public:
    QImageReader Reader;
};

bool Used(const TPictureUse &use) { return use.Size.isValid() && !use.Size.isEmpty(); }

bool WithinWholeStill(QSize whole)
{
    return qint64(whole.width()) * whole.height() * 4 <= TPictureIntake::MaxWholeStillBytes;
}

// The size a frame is decoded at for Use: the whole picture while it is within the bound
// of a whole still, or when its reader cannot decode smaller directly.
QSize DecodeSize(const TPictureShape &shape, const TPictureUse &use)
{
    const QSize whole = shape.Canvas;
    if (!Used(use) || WithinWholeStill(whole) || !shape.Scalable)
        return whole;
    return TPictureIntake::UsedSize(whole, use.Size, use.KeepAspect);
}

// The first entry of an icon when it is a PNG: the icon reader decodes it whole as one.
QByteArray FirstPngEntry(const QByteArray &icon)
{
    const auto u32 = [&icon](qsizetype at) {
        quint32 value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | (at + i < icon.size() ? quint8(icon[at + i]) : 0u);
        return value;
    };
    const QByteArray entry = icon.mid(qsizetype(u32(6 + 12)), qsizetype(u32(6 + 8)));
    return entry.startsWith("\x89PNG\r\n\x1a\n") ? entry : QByteArray();
}

QImage As32Bits(QImage image)
{
    if (!image.isNull() && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    return image;
}

} // namespace

TPictureIntake TPictureIntake::OfFile(const QString &fileName)
{
    TPictureIntake intake;
    intake.m_name = fileName;
    QFile file(fileName);
    if (QFileInfo(fileName).isFile() && file.size() <= MaxFileBytes && file.open(QIODevice::ReadOnly))
        intake.m_bytes = file.readAll();
    // By content first, then by the name for formats that have no signature to tell them.
    intake.m_steps = {{{}, true},
                      {QFileInfo(fileName).suffix().toLower().toLatin1(), false},
                      {"bmp", false},
                      {"jpeg", false},
                      {"ico", false},
                      {"gif", false}};
    intake.FirstShape();
    return intake;
}

TPictureIntake::TPictureIntake(QByteArray bytes, QString name, const QByteArray &format)
    : m_bytes(std::move(bytes)), m_name(std::move(name)), m_steps{{format, format.isEmpty()}}
{
    FirstShape();
}

void TPictureIntake::FirstShape()
{
    if (m_bytes.isEmpty())
        return;
    for (std::size_t step = 0; step < m_steps.size(); ++step)
        if ((m_first = Open(step))) {
            m_shape = m_first->Shape;
            return;
        }
}

template <typename TTry>
bool TPictureIntake::EachOpened(const TTry &attempt) const
{
    if (!m_first)
        return false;
    if (attempt(*m_first))
        return true;
    for (std::size_t step = m_first->Step + 1; step < m_steps.size(); ++step)
        if (const std::optional<TOpened> opened = Open(step))
            if (attempt(*opened))
                return true;
    return false;
}

std::optional<TPictureIntake::TOpened> TPictureIntake::Open(std::size_t index) const
{
    const TStep &step = m_steps[index];
    if ((step.Auto || step.Format == "gif") && TPictureShape::IsGif(m_bytes))
        return TOpened{index, "gif", *TPictureShape::OfGif(m_bytes)};
    TReading reading(m_bytes, step.Format, step.Auto);
    QImageReader &reader = reading.Reader;
    if (!reader.canRead())
        return std::nullopt;
    const QByteArray kind = reader.format().toLower();
    std::optional<TPictureShape> shape;
    if (kind == "gif")
        return std::nullopt; // bytes giflib does not open
    if (kind == "ico" || kind == "cur")
        shape = TPictureShape::OfIcon(m_bytes);
    else if (kind == "icns")
        shape = TPictureShape::OfAppleIcon(m_bytes);
    else if (kind == "mng")
        shape = TPictureShape::OfMng(m_bytes);
    else
        shape = TPictureShape::OfReader(reader);
    // A reader that cannot tell what it would decode is not let decode it.
    if (!shape || shape->Canvas.isEmpty())
        return std::nullopt;
    return TOpened{index, kind, *shape};
}

QSize TPictureIntake::UsedSize(QSize whole, QSize used, bool keepAspect)
{
    if (!keepAspect)
        return whole.boundedTo(used);
    // Fitted in any turn, no side is shown larger than the use's longer side.
    const double longest = std::max(used.width(), used.height());
    const double scale = std::min(1.0, longest / std::min(whole.width(), whole.height()));
    return QSize(std::max(1, qRound(whole.width() * scale)), std::max(1, qRound(whole.height() * scale)));
}

QImage TPictureIntake::StillOf(const TOpened &opened, const TPictureUse &use, const TCheck &check) const
{
    TPictureShape shape = opened.Shape;
    shape.Decoded = DecodeSize(shape, use);
    if (opened.Kind == "gif") {
        check(shape);
        const QSize decoded = shape.Decoded;
        const auto picker = [decoded, whole = shape.Canvas, &use](QSize screen) {
            return TGifSampler::Stretch(screen, decoded == whole ? screen : UsedSize(screen, use.Size, use.KeepAspect));
        };
        QImage first;
        TGifSampler::Read(m_bytes, picker, 1, [&first](const QImage &frame) { first = frame; });
        return As32Bits(std::move(first));
    }
    if (opened.Kind == "ico" || opened.Kind == "cur") {
        // The entry the icon reader would decode as a PNG is decoded as one, at the size used.
        const QByteArray png = FirstPngEntry(m_bytes);
        if (!png.isEmpty())
            return TPictureIntake(png, m_name, "png").Still(use, check);
    }
    // A frame its reader decodes whole, larger than a whole still may be, is shrunk to the
    // size used before it is converted: only the small frame is converted.
    const QSize shrunk = shape.Decoded == shape.Canvas && Used(use) && !WithinWholeStill(shape.Canvas)
                             ? UsedSize(shape.Canvas, use.Size, use.KeepAspect)
                             : shape.Decoded;
    if (shrunk != shape.Decoded)
        shape.Converted = false;
    check(shape);
    const TStep &step = m_steps[opened.Step];
    TReading reading(m_bytes, step.Format, step.Auto);
    if (shape.Decoded != shape.Canvas)
        reading.Reader.setScaledSize(shape.Decoded);
    QImage image;
    if (!reading.Reader.read(&image))
        return {};
    if (shrunk != image.size() && shrunk.isValid())
        image = image.scaled(shrunk, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return As32Bits(std::move(image));
}

bool TPictureIntake::FramesOf(const TOpened &opened, const TGifSampler::TPicker &picker, const TPictureUse &use,
                              int last, const TCheck &check, const TTake &take) const
{
    TPictureShape shape = opened.Shape;
    if (opened.Kind == "gif") {
        const TGifSampler::TPicks picks = picker(shape.Canvas);
        shape.Decoded = QSize(int(picks.Columns.size()), int(picks.Rows.size()));
        check(shape);
        return TGifSampler::Read(m_bytes, picker, last, take);
    }
    if (last == 1 || shape.Frames <= 1) {
        const QImage still = StillOf(opened, use, check);
        if (!still.isNull())
            take(still);
        return !still.isNull();
    }
    shape.Decoded = shape.Canvas;
    check(shape);
    const TStep &step = m_steps[opened.Step];
    TReading reading(m_bytes, step.Format, step.Auto);
    QImageReader &reader = reading.Reader;
    // No more frames than were checked, whatever the reader goes on to find.
    last = std::min(last, shape.Frames);
    int count = 0;
    QImage frame;
    while (reader.read(&frame)) {
        take(frame);
        if (++count >= last)
            break;
        // The reader composes the next frame in the pixels of this one (asking whether
        // there is one already decodes it): held here, they would be copied first.
        frame = QImage();
        if (!reader.supportsAnimation() || !reader.canRead())
            break;
    }
    return count > 0;
}

QImage TPictureIntake::Still(const TPictureUse &use, const TCheck &check) const
{
    QImage image;
    EachOpened([&](const TOpened &opened) {
        image = StillOf(opened, use, check);
        return !image.isNull();
    });
    return image;
}

bool TPictureIntake::Frames(const TGifSampler::TPicker &picker, const TPictureUse &use, int last,
                            const TCheck &check, const TTake &take) const
{
    return last > 0
           && EachOpened([&](const TOpened &opened) { return FramesOf(opened, picker, use, last, check, take); });
}
