#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TCountingWebServer;

// Binary Office documents (Word 97, Excel 97, PowerPoint 97) that link a picture to a web
// server and carry fields, written by LibreOffice from small flat sources: a Word 97 file
// keeps its linked picture as the field INCLUDEPICTURE "..." \d beside a HYPERLINK field.
// LibreOffice fetches such pictures whenever it opens the file, whatever its settings.
namespace LinkedOfficeDocuments {

struct TKind
{
    QString Extension;  // "doc", "xls", "ppt"
    QString SourceName; // the flat source's file name
    QByteArray Source;  // linking to TCountingWebServer::MadeFor
    QString Format;     // LibreOffice's export of the binary kind
};

QList<TKind> BinaryKinds();

// The document of Kind made in Folder ("linked.<extension>"), every link pointed at
// Server; empty when LibreOffice could not make it.
QString Make(const TKind &kind, const QString &folder, const TCountingWebServer &server);

} // namespace LinkedOfficeDocuments
