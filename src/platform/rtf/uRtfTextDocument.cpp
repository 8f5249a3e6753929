#include "uRtfTextDocument.h"

#include <QUrl>

namespace {

constexpr int ImageBytesResource = QTextDocument::UserResource + 1;

QUrl NameUrl(int index) { return QUrl(QStringLiteral("rtfimage:%1").arg(index)); }

// Resources are kept by name alone, whatever their type: the bytes get a name of their own.
QUrl BytesUrl(const QString &name) { return QUrl(name + QStringLiteral(".bytes")); }

} // namespace

QString TRtfTextDocument::AddImage(QTextDocument &document, const QImage &image, const QByteArray &bytes)
{
    // resource() asks loadResource for unknown names, which answers nothing here; for a
    // plain QTextDocument only names that cannot be files are used.
    int index = document.property("rtfImageCount").toInt();
    QUrl url = NameUrl(++index);
    while (!document.resource(QTextDocument::ImageResource, url).isNull())
        url = NameUrl(++index);
    document.setProperty("rtfImageCount", index);
    document.addResource(QTextDocument::ImageResource, url, image);
    if (!bytes.isEmpty())
        document.addResource(ImageBytesResource, BytesUrl(url.toString()), bytes);
    return url.toString();
}

QByteArray TRtfTextDocument::ImageBytes(const QTextDocument &document, const QString &name)
{
    return document.resource(ImageBytesResource, BytesUrl(name)).toByteArray();
}

QImage TRtfTextDocument::Image(const QTextDocument &document, const QString &name)
{
    const QVariant value = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (value.canConvert<QImage>())
        return value.value<QImage>();
    return {};
}

void TRtfTextDocument::CopyImage(const QTextDocument &from, QTextDocument &to, const QString &name)
{
    const QUrl url(name);
    to.addResource(QTextDocument::ImageResource, url, from.resource(QTextDocument::ImageResource, url));
    const QByteArray bytes = ImageBytes(from, name);
    if (!bytes.isEmpty())
        to.addResource(ImageBytesResource, BytesUrl(name), bytes);
}

QVariant TRtfTextDocument::loadResource(int, const QUrl &) { return {}; }
