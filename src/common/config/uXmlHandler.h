#pragma once

#include "config/uXmlBounds.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>
#include <stdexcept>

// A configuration file that cannot be read or written; the text names the file and the
// reason.
class TXmlFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Child-element access of the configuration files: element names are case-sensitive,
// numbers decimal, Booleans "true"/"false" (true when the lower-cased text is "true"), and a
// missing element reads as empty, 0 or false.
class TXmlHandler
{
public:
    static bool StrToBool(const QString &text);
    static QString BoolToStr(bool value);

    // Sets the text of the parent's first child element of that name and answers false;
    // appends such a child with the text and answers true when there was none.
    static bool SetChildText(QDomDocument &doc, QDomElement &parent, const QString &text,
                             const QString &name);
    static bool SetChildString(QDomDocument &doc, QDomElement &parent, const QString &name,
                               const QString &value);
    static bool SetChildInt(QDomDocument &doc, QDomElement &parent, const QString &name,
                            std::int32_t value);
    static bool SetChildBool(QDomDocument &doc, QDomElement &parent, const QString &name,
                             bool value);
    // Appends a child element with the text, whether or not one of that name exists.
    static QDomElement AppendChildText(QDomDocument &doc, QDomElement &parent,
                                       const QString &name, const QString &text);

    static QString GetChildString(const QDomElement &parent, const QString &name);
    static std::int32_t GetChildInt(const QDomElement &parent, const QString &name);
    static std::int32_t GetChildIntDef(const QDomElement &parent, const QString &name,
                                       std::int32_t defaultValue);
    static bool GetChildBool(const QDomElement &parent, const QString &name);

    // The first child element of that name, appended when missing (`appended` tells).
    static QDomElement FindOrAppendChild(QDomDocument &doc, QDomElement &parent,
                                         const QString &name, bool *appended = nullptr);

    // A new document with an XML declaration and the given root element.
    static QDomDocument NewDocument(const QString &rootName);
    // Loads a file; raises TXmlFileError when it cannot be read or is not well-formed.
    static QDomDocument LoadFile(const QString &path);
    // The deepest nesting a loaded file may have, as in the language files; a file nested
    // deeper, or with more attributes on one element than TXmlBounds allows, is refused
    // before it is parsed.
    static constexpr int MaxDepth = TXmlBounds::MaxDepth;
    // Loads the file when it exists, else a new document with that root.
    static QDomDocument LoadOrCreate(const QString &path, const QString &rootName);
    // Writes the document indented, UTF-8, replacing the file only once all of it is
    // written; raises TXmlFileError on any failure, leaving the old file as it was.
    static void SaveFile(QDomDocument &doc, const QString &path);
};
