#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

// References a document makes to anything outside itself (web addresses, other machines,
// local files), taken out before the office program sees the document: a page or a
// crafted project must not make a conversion reach the network (tracking its user, or
// calling local web services). Hyperlinks stay: they are shown, never fetched.
class TRemoteLinks
{
public:
    // True when Reference leads outside the document: a scheme (other than data: and the
    // office program's own package names) or a network path ("//host", "\\host").
    static bool IsOutside(QStringView reference);

    // A web page with every fetching reference emptied: attribute values, style sheets
    // (@import, url()), inline styles. Visible text stays as it was.
    static QByteArray FromHtml(const QByteArray &html);
    static QString FromCss(QString css);

    // The attributes of one element of an office XML part (OpenDocument, Office Open XML
    // parts and their relationships) with every outside reference emptied.
    static void FromXmlElement(const QString &element, QXmlStreamAttributes &attributes);

    enum class TCopy {
        Failed,    // the source could not be read or the copy written
        Cleaned,   // every outside reference emptied
        Unchanged, // a kind whose references are not found here, copied as it is
    };
    // Writes a copy of the document at Source to Copy with its outside references emptied:
    // web pages, flat and packed OpenDocument and Office Open XML files. Other kinds
    // (word-processor binaries, RTF, text) are copied as they are.
    static TCopy SafeCopy(const QString &source, const QString &copy);
};
