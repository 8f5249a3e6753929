#include "office/formats/uRemoteLinks.h"

#include "office/uOfficeFiles.h"
#include "office/formats/uXmlRewrite.h"
#include "office/formats/uZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

constexpr qint64 MaxDocument = qint64(256) << 20;

bool IsHyperlinkElement(const QString &element)
{
    return element == QLatin1String("text:a") || element == QLatin1String("draw:a")
           || element == QLatin1String("w:hyperlink");
}

QString LocalName(const QString &qualified) { return qualified.section(QLatin1Char(':'), -1); }

bool IsXmlPart(const QString &name)
{
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".xml")) || lower.endsWith(QLatin1String(".rels"));
}

// A packed document: every XML part rewritten, every other member as it was.
bool ZipWithoutOutside(const QString &source, QByteArray &out)
{
    std::optional<QList<QPair<QString, QByteArray>>> members = TZipArchive::ReadAll(source, MaxDocument);
    if (!members)
        return false;
    for (auto &[name, data] : *members)
        if (IsXmlPart(name) && !XmlRewrite::Rewrite(data, &TRemoteLinks::FromXmlElement))
            return false;
    out = TZipArchive::WriteStored(*members);
    return true;
}

bool IsWebPageName(const QString &path)
{
    static const QStringList html{QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("xhtml"),
                                  QStringLiteral("mht"), QStringLiteral("mhtml")};
    return html.contains(QFileInfo(path).suffix().toLower());
}

// Markup starts with "<" after an optional byte order mark and blanks.
bool IsMarkup(const QByteArray &content)
{
    qsizetype i = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < content.size() && QChar::isSpace(static_cast<uchar>(content[i])))
        ++i;
    return i < content.size() && content[i] == '<' && !content.left(4096).contains('\0');
}

// The root element's local name of well-formed XML; empty when it is not.
QString XmlRoot(const QByteArray &content)
{
    QXmlStreamReader reader(content);
    reader.setNamespaceProcessing(false);
    QString root;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && root.isEmpty())
            root = LocalName(reader.qualifiedName().toString());
    return reader.hasError() ? QString() : root;
}

// What the copy of a document holds: packed documents part by part, web pages and other
// markup rewritten, anything else (word-processor binaries, RTF, plain text) as it is.
TRemoteLinks::TCopy WithoutOutside(const QString &source, QByteArray &content)
{
    using TCopy = TRemoteLinks::TCopy;
    content = TOfficeFiles::Read(source, MaxDocument);
    if (content.startsWith("PK\x03\x04"))
        return ZipWithoutOutside(source, content) ? TCopy::Cleaned : TCopy::Failed;
    if (IsWebPageName(source)) {
        content = TRemoteLinks::FromHtml(content);
        return TCopy::Cleaned;
    }
    if (!IsMarkup(content))
        return QFileInfo(source).size() == content.size() ? TCopy::Unchanged : TCopy::Failed;
    const QString root = XmlRoot(content);
    if (root.isEmpty() || root.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) {
        content = TRemoteLinks::FromHtml(content);
        return TCopy::Cleaned;
    }
    return XmlRewrite::Rewrite(content, &TRemoteLinks::FromXmlElement) ? TCopy::Cleaned : TCopy::Unchanged;
}

} // namespace

bool TRemoteLinks::IsOutside(QStringView reference)
{
    const QString value = reference.trimmed().toString().toLower();
    if (value.startsWith(QLatin1String("//")) || value.startsWith(QLatin1String("\\\\"))
        || value.startsWith(QLatin1String("/\\")) || value.startsWith(QLatin1String("\\/")))
        return true;
    static const QRegularExpression scheme(QStringLiteral("^([a-z][a-z0-9+.\\-]*):"));
    const QRegularExpressionMatch match = scheme.match(value);
    if (!match.hasMatch())
        return false;
    const QString name = match.captured(1);
    // A drive letter is a local path; the office program names the parts of its own
    // packages with schemes of its own.
    return name.size() > 1 && name != QLatin1String("data") && name != QLatin1String("vnd.sun.star.package")
           && name != QLatin1String("vnd.sun.star.graphicobject");
}

void TRemoteLinks::FromXmlElement(const QString &element, QXmlStreamAttributes &attributes)
{
    // A relationship to outside the package is a hyperlink or something to fetch.
    const bool hyperlinkRelationship = element == QLatin1String("Relationship")
                                       && XmlRewrite::Value(attributes, QStringLiteral("Type")).endsWith(QLatin1String("/hyperlink"));
    if (IsHyperlinkElement(element) || hyperlinkRelationship)
        return;
    static const QStringList references{QStringLiteral("href"), QStringLiteral("src"), QStringLiteral("Target"),
                                        QStringLiteral("source"), QStringLiteral("url"), QStringLiteral("link")};
    for (QXmlStreamAttribute &a : attributes) {
        if (!references.contains(LocalName(a.qualifiedName().toString()), Qt::CaseInsensitive) || !IsOutside(a.value()))
            continue;
        a = QXmlStreamAttribute(a.qualifiedName().toString(), QString());
    }
}

TRemoteLinks::TCopy TRemoteLinks::SafeCopy(const QString &source, const QString &copy)
{
    QByteArray content;
    const TCopy made = WithoutOutside(source, content);
    return made != TCopy::Failed && TOfficeFiles::Write(copy, content) ? made : TCopy::Failed;
}
