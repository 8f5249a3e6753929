/*
 * Sizes and paints the pictures that stand in running text. Both methods look the picture up in
 * the document by the name in its format: the first gives the room the line keeps for it, the
 * second scales the picture into that room.
 */
#include "uRtfImageObject.h"

#include "rtf/uRtfTextDocument.h"

#include <QPainter>
#include <QTextImageFormat>

QSizeF TRtfImageObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QTextImageFormat image = format.toImageFormat();
    QSizeF size(image.width(), image.height());
    // A size given in full is taken without a look-up, so the layout keeps that room even when the
    // picture itself is missing.
    if (size.width() > 0 && size.height() > 0)
        return size;
    const QImage pixels = TRtfTextDocument::Image(*document, image.name());
    if (pixels.isNull())
        return {};
    // A picture with only one side given keeps its proportions.
    if (size.width() > 0)
        return {size.width(), size.width() * pixels.height() / pixels.width()};
    // With only the height given, a 200 x 100 picture at height 50 becomes 50 * 200 / 100 = 100
    // wide.
    if (size.height() > 0)
        return {size.height() * pixels.width() / pixels.height(), size.height()};
    return pixels.size();
}

void TRtfImageObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                 const QTextFormat &format)
{
    const QImage pixels = TRtfTextDocument::Image(*document, format.toImageFormat().name());
    if (!pixels.isNull())
        painter->drawImage(rect, pixels);
}
