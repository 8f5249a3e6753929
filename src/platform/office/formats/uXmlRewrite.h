#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <functional>

// Rewriting XML that an office program wrote, token by token, with the attributes of some
// elements changed: text, spacing and everything else pass through as they were. Names are
// compared as written (prefix included), the way the program writes them.
namespace XmlRewrite {

using TStartHandler = std::function<void(const QString &name, QXmlStreamAttributes &attributes)>;

QString Value(const QXmlStreamAttributes &attributes, const QString &name);
void Remove(QXmlStreamAttributes &attributes, const QString &name);
void Set(QXmlStreamAttributes &attributes, const QString &name, const QString &value);
// False (Document unchanged) when it is not well-formed XML.
bool Rewrite(QByteArray &document, const TStartHandler &handler);

} // namespace XmlRewrite
