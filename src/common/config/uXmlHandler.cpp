/*
 * Gets and sets the text of child elements in a DOM tree, and loads, creates and saves whole
 * documents. The typed setters turn their value into text for SetChildText; the typed getters
 * parse the first child of that name. The class keeps no state, so edits live in the caller's
 * QDomDocument until SaveFile writes them. File failures are raised as TXmlFileError, while a
 * missing value falls back to a default.
 */
#include "config/uXmlHandler.h"

#include "config/uConfigTexts.h"

#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void Raise(const QString &text)
{
    throw TXmlFileError(text.toStdString());
}

} // namespace

// The text is not trimmed, unlike the numbers: "TRUE" gives true, while "1" and " true" give
// false.
bool TXmlHandler::StrToBool(const QString &text)
{
    return text.toLower() == QStringLiteral("true");
}

QString TXmlHandler::BoolToStr(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Takes the text before the name, the reverse of the typed setters and AppendChildText. Both are
// QString, so a swapped call still compiles.
bool TXmlHandler::SetChildText(QDomDocument &doc, QDomElement &parent, const QString &text,
                               const QString &name)
{
    QDomElement child = parent.firstChildElement(name);
    if (child.isNull()) {
        AppendChildText(doc, parent, name, text);
        return true;
    }
    // Removes whatever the element held, nested elements included, but keeps its attributes. With
    // an empty text the element stays without a text node and reads back as an empty string.
    while (child.hasChildNodes())
        child.removeChild(child.firstChild());
    if (!text.isEmpty())
        child.appendChild(doc.createTextNode(text));
    return false;
}

bool TXmlHandler::SetChildString(QDomDocument &doc, QDomElement &parent, const QString &name,
                                 const QString &value)
{
    return SetChildText(doc, parent, value, name);
}

bool TXmlHandler::SetChildInt(QDomDocument &doc, QDomElement &parent, const QString &name,
                              std::int32_t value)
{
    return SetChildText(doc, parent, QString::number(value), name);
}

bool TXmlHandler::SetChildBool(QDomDocument &doc, QDomElement &parent, const QString &name,
                               bool value)
{
    return SetChildText(doc, parent, BoolToStr(value), name);
}

QDomElement TXmlHandler::AppendChildText(QDomDocument &doc, QDomElement &parent,
                                         const QString &name, const QString &text)
{
    QDomElement child = doc.createElement(name);
    if (!text.isEmpty())
        child.appendChild(doc.createTextNode(text));
    parent.appendChild(child);
    return child;
}

// A missing child gives a null element, whose text() is empty, so absent and empty look the same
// to the caller.
QString TXmlHandler::GetChildString(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).text();
}

std::int32_t TXmlHandler::GetChildInt(const QDomElement &parent, const QString &name)
{
    return GetChildIntDef(parent, name, 0);
}

std::int32_t TXmlHandler::GetChildIntDef(const QDomElement &parent, const QString &name,
                                         std::int32_t defaultValue)
{
    const QDomElement child = parent.firstChildElement(name);
    if (child.isNull())
        return defaultValue;
    bool ok = false;
    // toInt refuses text that is not a whole decimal number or does not fit an int: " 42 " gives
    // 42, while "4.5", "0x10" and "3000000000" give the default.
    const int value = child.text().trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TXmlHandler::GetChildBool(const QDomElement &parent, const QString &name)
{
    return StrToBool(GetChildString(parent, name));
}

QDomElement TXmlHandler::FindOrAppendChild(QDomDocument &doc, QDomElement &parent,
                                           const QString &name, bool *appended)
{
    QDomElement child = parent.firstChildElement(name);
    const bool missing = child.isNull();
    if (missing) {
        child = doc.createElement(name);
        parent.appendChild(child);
    }
    if (appended != nullptr)
        *appended = missing;
    // The element is a handle on the node in the tree, so changes made through it reach the
    // document.
    return child;
}

QDomDocument TXmlHandler::NewDocument(const QString &rootName)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    doc.appendChild(doc.createElement(rootName));
    return doc;
}

QDomDocument TXmlHandler::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Raise(ConfigTexts::Unreadable.Text({path, file.errorString()}));
    const QByteArray bytes = file.readAll();
    // The document reader recurses once per level and compares each attribute with all
    // the others of its element: flat scans first refuse what no file of the system has.
    if (const QString problem = TXmlBounds::Problem(bytes); !problem.isEmpty())
        Raise(ConfigTexts::Malformed.Text({path, problem}));
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(bytes, &message, &line, &column))
        Raise(ConfigTexts::Malformed.Text({path, ConfigTexts::ParseError.Text({message, line, column})}));
    if (doc.documentElement().isNull())
        Raise(ConfigTexts::NoRoot.Text({path}));
    return doc;
}

// A file that exists but cannot be loaded raises instead of giving a new document, so its faults
// are not hidden behind empty settings.
QDomDocument TXmlHandler::LoadOrCreate(const QString &path, const QString &rootName)
{
    return QFile::exists(path) ? LoadFile(path) : NewDocument(rootName);
}

void TXmlHandler::SaveFile(QDomDocument &doc, const QString &path)
{
    // The bytes are always UTF-8, so an older declaration naming another encoding goes.
    const QDomNode first = doc.firstChild();
    const QDomProcessingInstruction declaration = doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
    if (first.isProcessingInstruction() && first.nodeName() == QStringLiteral("xml"))
        doc.replaceChild(declaration, first);
    else
        doc.insertBefore(declaration, first);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Raise(ConfigTexts::Unwritable.Text({path, file.errorString()}));
    const QByteArray bytes = doc.toByteArray(2);
    // The bytes go to a temporary file that commit() renames over the target. When this raises,
    // QSaveFile is destroyed uncommitted and discards that file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        Raise(ConfigTexts::Unwritable.Text({path, file.errorString()}));
}
