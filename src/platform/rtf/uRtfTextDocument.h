#pragma once

#include <QByteArray>
#include <QImage>
#include <QTextDocument>

// The document our rich text lives in. It never fetches anything: a picture is shown only
// when its pixels were added as a resource (RTF pictures, pasted images); names that
// point at files or the network load nothing.
class TRtfTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

    // Adds a picture as a resource under a name not yet used in the document; Bytes is
    // the file the picture came as (PNG, JPEG), kept so that writing it loses nothing.
    static QString AddImage(QTextDocument &document, const QImage &image, const QByteArray &bytes = {});
    // The bytes a picture came as; empty when it has none (then it is written as PNG).
    static QByteArray ImageBytes(const QTextDocument &document, const QString &name);
    static QImage Image(const QTextDocument &document, const QString &name);
    // Copies the pixels and bytes of picture Name from one document into another.
    static void CopyImage(const QTextDocument &from, QTextDocument &to, const QString &name);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
