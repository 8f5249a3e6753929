#pragma once

#include <QObject>
#include <QTextObjectInterface>

// Draws the pictures of a rich-text document from its image resources as QImage, so that
// pages render on worker threads (the standard handler goes through QPixmap).
class TRtfImageObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;
};
