/*
 * Copies an XML document from a stream reader to a stream writer and lets a callback edit the
 * attributes of each start element on the way. The attribute helpers compare qualified names, so a
 * handler can use them on the list it is given. The input is replaced only after the whole
 * document has parsed.
 */
#include "office/formats/uXmlRewrite.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace XmlRewrite {

QString Value(const QXmlStreamAttributes &attributes, const QString &name)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.qualifiedName() == name)
            return a.value().toString();
    return {};
}

void Remove(QXmlStreamAttributes &attributes, const QString &name)
{
    // Runs from the back because removing an attribute shifts the later ones down.
    for (qsizetype i = attributes.size() - 1; i >= 0; --i)
        if (attributes[i].qualifiedName() == name)
            attributes.remove(i);
}

void Set(QXmlStreamAttributes &attributes, const QString &name, const QString &value)
{
    // Removing first leaves exactly one attribute of that name, now last in the list.
    Remove(attributes, name);
    attributes.append(name, value);
}

// Copies the document token by token; Handler may change the attributes of each element.
bool Rewrite(QByteArray &document, const TStartHandler &handler)
{
    QXmlStreamReader reader(document);
    // Without namespace processing, xmlns declarations arrive as ordinary attributes and are
    // written back with the others.
    reader.setNamespaceProcessing(false);
    QByteArray out;
    out.reserve(document.size() + 1024);
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // A document without a declaration gets none (an empty version is no XML).
            if (!reader.documentVersion().isEmpty())
                writer.writeStartDocument(reader.documentVersion().toString(), reader.isStandaloneDocument());
            break;
        case QXmlStreamReader::StartElement: {
            const QString name = reader.qualifiedName().toString();
            QXmlStreamAttributes attributes = reader.attributes();
            handler(name, attributes);
            writer.writeStartElement(name);
            for (const QXmlStreamAttribute &a : attributes)
                writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        }
        // The reader is at its end after an error, so the loop stops and hasError() below reports
        // it.
        case QXmlStreamReader::Invalid:
            break;
        default:
            writer.writeCurrentToken(reader);
            break;
        }
    }
    if (reader.hasError())
        return false;
    document = out;
    return true;
}

} // namespace XmlRewrite
