#include "led/uPictureLoader.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

TPictureShape PictureFileShape(const QString &fileName) { return TPictureIntake::OfFile(fileName).Shape(); }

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

bool LoadPictureToBitmap(const QString &fileName, TLedBitmap &bitmap, const TPictureUse &use,
                         const TPictureIntake::TCheck &check)
{
    // The old bitmap goes before the new picture is decoded.
    bitmap = TLedBitmap();
    QImage image = TPictureIntake::OfFile(fileName).Still(
        use, check ? check : [](const TPictureShape &) {});
    if (image.isNull()) {
        bitmap = MakeInvalidPictureBitmap();
        return false;
    }
    // The decoded frame becomes the bitmap without a second copy of its pixels, given the
    // bitmap's resolution before the bitmap shares it.
    TLedBitmap::SetLedResolution(image);
    bitmap = TLedBitmap(std::move(image));
    return true;
}
