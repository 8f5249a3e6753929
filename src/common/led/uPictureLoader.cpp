#include "led/uPictureLoader.h"

#include "led/uGifSampler.h"
#include "led/uPictureBudget.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <optional>

namespace {

// The readers tried after the one that picks by content and name.
constexpr const char *kFallbackFormats[] = {"bmp", "jpeg", "ico", "gif"};

bool IsGif(const QByteArray &head) { return head.startsWith("GIF87a") || head.startsWith("GIF89a"); }

// One reader of the chain; an empty format lets the reader pick by content and name.
QImage ReadAs(const QString &fileName, const QByteArray &format, const TPictureUse &use)
{
    QImageReader reader(fileName, format);
    TPictureBudget::Limit(reader);
    if (!format.isEmpty())
        reader.setAutoDetectImageFormat(false);
    const QSize decoded = TPictureBudget::DecodeSize(reader, use.Size, use.KeepAspect);
    if (decoded.isValid() && decoded != reader.size())
        reader.setScaledSize(decoded);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

// An icon is drawn onto a fresh bitmap of its size rather than copied, so its transparent
// parts stay transparent whatever format the reader handed back.
TLedBitmap DrawnOnBitmap(const QImage &image)
{
    TLedBitmap bitmap(image.width(), image.height());
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, image);
    return bitmap;
}

// The decoded frame made the bitmap without a second copy of its pixels: converted in
// place where the formats allow it, and given the bitmap's resolution before the bitmap
// shares it.
TLedBitmap InPlace(QImage image)
{
    image.convertTo(QImage::Format_ARGB32);
    TLedBitmap::SetLedResolution(image);
    return TLedBitmap(image);
}

bool IsIconName(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
}

// A GIF larger than is decoded whole, read straight at the size of its use: none when the
// file is no such GIF or the use is the whole picture, else whether it was read.
std::optional<bool> ReadSampledGif(const QString &fileName, const TPictureUse &use, TLedBitmap &bitmap)
{
    if (!use.Size.isValid() || use.Size.isEmpty())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !IsGif(file.peek(6)))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (!TPictureBudget::SampledGif(TPictureShape::Of(bytes)))
        return std::nullopt;
    QImage first;
    const auto picker = [&use](QSize screen) {
        return TGifSampler::Stretch(screen, TPictureBudget::UsedSize(screen, use.Size, use.KeepAspect));
    };
    if (!TGifSampler::Read(bytes, picker, 1, [&first](const QImage &frame) { first = frame; }) || first.isNull())
        return false;
    bitmap = InPlace(std::move(first));
    return true;
}

} // namespace

TPictureShape PictureFileShape(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (IsGif(file.peek(6)))
        return TPictureShape::Of(file.readAll());
    file.close();
    for (const char *format : {static_cast<const char *>(nullptr), kFallbackFormats[0], kFallbackFormats[1],
                               kFallbackFormats[2], kFallbackFormats[3]}) {
        QImageReader reader(fileName, format ? QByteArray(format) : QByteArray());
        if (format)
            reader.setAutoDetectImageFormat(false);
        if (!reader.canRead())
            continue;
        TPictureShape shape;
        shape.Canvas = reader.size();
        shape.Frames = std::max(1, reader.imageCount());
        shape.BytesPerPixel = TPictureShape::BytesPerPixelOf(reader);
        return shape;
    }
    return {};
}

TLedBitmap MakeInvalidPictureBitmap()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        TLedBitmap blank(1, 1);
        blank.fill(Qt::white);
        return blank;
    }
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    TLedBitmap probe(1, 1);
    const QFontMetrics metrics(font, &probe);
    const QString text = InvalidPictureText();
    TLedBitmap bitmap(std::max(1, metrics.horizontalAdvance(text)),
                      std::max(1, metrics.height()));
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
    return bitmap;
}

bool LoadPictureToBitmap(const QString &fileName, TLedBitmap &bitmap, const TPictureUse &use)
{
    // The old bitmap goes before the new picture is decoded.
    bitmap = TLedBitmap();
    if (QFileInfo(fileName).isFile()) {
        if (const std::optional<bool> sampled = ReadSampledGif(fileName, use, bitmap)) {
            if (*sampled)
                return true;
            bitmap = MakeInvalidPictureBitmap();
            return false;
        }
        QImage image = ReadAs(fileName, {}, use);
        if (!image.isNull()) {
            bitmap = IsIconName(fileName) ? DrawnOnBitmap(image) : InPlace(std::move(image));
            return true;
        }
        for (const char *format : kFallbackFormats) {
            image = ReadAs(fileName, QByteArray(format), use);
            if (!image.isNull()) {
                bitmap = qstrcmp(format, "ico") == 0 ? DrawnOnBitmap(image) : InPlace(std::move(image));
                return true;
            }
        }
    }
    bitmap = MakeInvalidPictureBitmap();
    return false;
}
