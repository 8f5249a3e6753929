#include "led/uPictureLoader.h"

#include "led/uPictureBudget.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

namespace {

// One reader of the chain; an empty format lets the reader pick by content and name.
QImage ReadAs(const QString &fileName, const QByteArray &format)
{
    QImageReader reader(fileName, format);
    TPictureBudget::Limit(reader);
    if (!format.isEmpty())
        reader.setAutoDetectImageFormat(false);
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

bool IsIconName(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
}

} // namespace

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

bool LoadPictureToBitmap(const QString &fileName, TLedBitmap &bitmap)
{
    if (QFileInfo(fileName).isFile()) {
        QImage image = ReadAs(fileName, {});
        if (!image.isNull()) {
            bitmap = IsIconName(fileName) ? DrawnOnBitmap(image) : TLedBitmap(image);
            return true;
        }
        for (const char *format : {"bmp", "jpeg", "ico", "gif"}) {
            image = ReadAs(fileName, QByteArray(format));
            if (!image.isNull()) {
                bitmap = qstrcmp(format, "ico") == 0 ? DrawnOnBitmap(image) : TLedBitmap(image);
                return true;
            }
        }
    }
    bitmap = MakeInvalidPictureBitmap();
    return false;
}
