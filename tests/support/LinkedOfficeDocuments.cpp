/*
 * Builds three flat OpenDocument sources, each with a linked picture and a hyperlink, and turns
 * them into binary Office files. BinaryKinds puts the XML together from the small helpers and
 * pairs each source with its export filter. Make has LibreOffice convert one of them, then points
 * the links in the resulting bytes at the running server. Until that last step each link holds the
 * placeholder address TCountingWebServer::MadeFor.
 */
#include "LinkedOfficeDocuments.h"

#include "CountingWebServer.h"
#include "office/OfficeFixtures.h"

#include <QDir>
#include <QFile>

namespace LinkedOfficeDocuments {

namespace {

// Goes inside the root element's opening tag. Every piece but the last ends in a space, which
// keeps the attributes apart once the literals are joined; the last also carries the
// office:version attribute.
const QByteArray Namespaces = R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                              R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
                              R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
                              R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
                              R"(xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" )"
                              R"(xmlns:xlink="http://www.w3.org/1999/xlink" )"
                              R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2")";

// The path must begin with a slash, as it is put straight after the server's address. The picture
// is referred to by address alone, with no image data in the source.
QByteArray Linked(const char *path)
{
    return QByteArray(R"(<draw:image xlink:href=")") + TCountingWebServer::MadeFor + path
           + R"(" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/>)";
}

// The text goes in unescaped, so it must already be valid XML content.
QByteArray Hyperlink(const char *text)
{
    return QByteArray(R"(<text:a xlink:type="simple" xlink:href=")") + TCountingWebServer::MadeFor + "/hyperlink\">"
           + text + "</text:a>";
}

// Takes just the tail of the media type, such as "text". The body must hold the matching element,
// here office:text, since nothing else ties the two together.
QByteArray Document(const char *mime, const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document " + Namespaces
           + " office:mimetype=\"application/vnd.oasis.opendocument." + mime + "\"><office:body>" + body
           + "</office:body></office:document>";
}

} // namespace

// Each kind asks for a picture path of its own (/doc.png, /xls.png, /ppt.png), so a request for
// one tells which document it came from. The hyperlink path is the same in all three.
QList<TKind> BinaryKinds()
{
    // clang-format off
    const QByteArray text = Document(
        "text", "<office:text><text:p>Linked 图片 <draw:frame draw:name=\"p\" text:anchor-type=\"as-char\" svg:width=\"1cm\" "
                "svg:height=\"1cm\">" + Linked("/doc.png") + "</draw:frame></text:p><text:p>" + Hyperlink("hyperlink")
                + "</text:p></office:text>");
    // The picture sits in table:shapes, placed on the sheet by its coordinates, while the
    // hyperlink is the content of the second cell.
    const QByteArray sheet = Document(
        "spreadsheet", "<office:spreadsheet><table:table table:name=\"Sheet1\"><table:shapes><draw:frame draw:name=\"p\" "
                       "svg:width=\"1cm\" svg:height=\"1cm\" svg:x=\"2cm\" svg:y=\"1cm\">" + Linked("/xls.png")
                       + "</draw:frame></table:shapes><table:table-row><table:table-cell office:value-type=\"string\">"
                         "<text:p>价格 Price</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>"
                       + Hyperlink("link") + "</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>");
    const QByteArray slides = Document(
        "presentation", "<office:presentation><draw:page draw:name=\"p1\"><draw:frame svg:width=\"10cm\" svg:height=\"2cm\" "
                        "svg:x=\"1cm\" svg:y=\"1cm\"><draw:text-box><text:p>幻灯片 Slide " + Hyperlink("link")
                        + "</text:p></draw:text-box></draw:frame><draw:frame svg:width=\"2cm\" svg:height=\"2cm\" svg:x=\"1cm\" "
                          "svg:y=\"4cm\">" + Linked("/ppt.png") + "</draw:frame></draw:page></office:presentation>");
    // clang-format on
    return {
        {QStringLiteral("doc"), QStringLiteral("linked.fodt"), text, QStringLiteral("doc:MS Word 97")},
        {QStringLiteral("xls"), QStringLiteral("linked.fods"), sheet, QStringLiteral("xls:MS Excel 97")},
        {QStringLiteral("ppt"), QStringLiteral("linked.fodp"), slides, QStringLiteral("ppt:MS PowerPoint 97")},
    };
}

QString Make(const TKind &kind, const QString &folder, const TCountingWebServer &server)
{
    const QString made = OfficeFixtures::MakeWithOffice(folder, kind.SourceName, kind.Source, kind.Format);
    QFile file(made);
    if (made.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // The links are changed in the finished binary, not in the source. These formats find their
    // parts by offset, so a replacement of another length would shift whatever follows it.
    const QByteArray document = server.ForServer(file.readAll());
    file.close();
    // Removed before the new file is written: the two paths can be the same, and removing it
    // afterwards would then delete the result.
    QFile::remove(made);
    const QString path = QDir(folder).filePath(QStringLiteral("linked.") + kind.Extension);
    QFile out(path);
    // A file that cannot be opened, or is written short, gives an empty path.
    return out.open(QIODevice::WriteOnly) && out.write(document) == document.size() ? path : QString();
}

} // namespace LinkedOfficeDocuments
