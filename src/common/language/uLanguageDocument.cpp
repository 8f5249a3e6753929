#include "language/uLanguageDocument.h"

#include "config/uXmlBounds.h"
#include "language/uLanguageXmlReader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Nesting deeper than any language file needs is refused rather than recursed into.
constexpr int kMaxDepth = TXmlBounds::MaxDepth;

bool ReadElement(QXmlStreamReader &xml, TLanguageNode &node, int depth)
{
    node.name = xml.name().toString();
    for (const QXmlStreamAttribute &a : xml.attributes())
        node.attributes.append({a.name().toString(), a.value().toString()});
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth >= kMaxDepth) {
                xml.raiseError(QStringLiteral("elements nested too deep"));
                return false;
            }
            node.textOnly = false;
            ++node.childNodeCount;
            node.children.emplace_back();
            if (!ReadElement(xml, node.children.back(), depth + 1))
                return false;
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace())
                ++node.childNodeCount;
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (node.textOnly)
                node.text = text.trimmed().isEmpty() ? QString() : text;
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

const TLanguageNode *TLanguageNode::Child(const QString &childName) const
{
    for (const TLanguageNode &c : children) {
        if (c.name == childName)
            return &c;
    }
    return nullptr;
}

QString TLanguageNode::Attribute(const QString &attrName) const
{
    for (const auto &a : attributes) {
        if (a.first == attrName)
            return a.second;
    }
    return QString();
}

QString TLanguageNode::AllText() const
{
    if (textOnly)
        return text;
    QString all;
    for (const TLanguageNode &c : children)
        all += c.AllText();
    return all;
}

std::shared_ptr<const TLanguageDocument> TLanguageDocument::Load(const QString &path,
                                                                 QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    return Parse(file.readAll(), error);
}

std::shared_ptr<const TLanguageDocument> TLanguageDocument::Parse(const QByteArray &bytes,
                                                                  QString *error)
{
    // The stream reader takes some milliseconds over a language file, at every start;
    // the files are plain XML, read in one pass with the limits checked on the way. A
    // file outside that plain form, or with a fault, goes to the stream reader, which
    // reads it or says what is wrong.
    auto doc = std::make_shared<TLanguageDocument>();
    if (TLanguageXmlReader::Read(bytes, doc->m_root))
        return doc;
    return ParseGeneral(bytes, error);
}

std::shared_ptr<const TLanguageDocument> TLanguageDocument::ParseGeneral(const QByteArray &bytes,
                                                                         QString *error)
{
    // An element with more attributes than any language file has would take the reader
    // minutes (it compares each attribute with all the others).
    if (const qint64 line = TXmlBounds::LineWithTooManyAttributes(bytes); line > 0) {
        if (error)
            *error = QStringLiteral("an element with more than %1 attributes (line %2)")
                         .arg(TXmlBounds::MaxAttributes)
                         .arg(line);
        return nullptr;
    }
    auto doc = std::make_shared<TLanguageDocument>();
    QXmlStreamReader xml(bytes);
    bool haveRoot = false;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            haveRoot = ReadElement(xml, doc->m_root, 0);
            break;
        }
    }
    while (haveRoot && !xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError() || !haveRoot) {
        if (error) {
            *error = xml.hasError()
                         ? QStringLiteral("%1 (line %2, column %3)")
                               .arg(xml.errorString())
                               .arg(xml.lineNumber())
                               .arg(xml.columnNumber())
                         : QStringLiteral("no document element");
        }
        return nullptr;
    }
    return doc;
}

const TLanguageNode *TLanguageDocument::Find(const QString &section, const QString &dottedKey) const
{
    const TLanguageNode *node = m_root.Child(section);
    if (!node)
        return nullptr;
    const QStringList parts = dottedKey.split(QLatin1Char('.'));
    for (const QString &part : parts) {
        node = node->Child(part);
        if (!node)
            return nullptr;
    }
    return node;
}
