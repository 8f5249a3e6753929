#include "office/formats/uDocxEditor.h"

#include "office/formats/uDocxTables.h"
#include "office/formats/uRemoteLinks.h"
#include "office/formats/uXmlRewrite.h"
#include "office/formats/uZipArchive.h"

namespace {

// A Word document larger than this unpacked goes the longer way.
constexpr qint64 MaxMembers = qint64(256) << 20;

QString Twips(double points) { return QString::number(static_cast<qint64>(points * 20)); }

} // namespace

QByteArray TDocxEditor::WithPageSize(const QString &docx, const TFlatOdfEditor::TPageGeometry &page)
{
    const QString main = QStringLiteral("word/document.xml");
    std::optional<QList<QPair<QString, QByteArray>>> read = TZipArchive::ReadAll(docx, MaxMembers);
    if (!read)
        return {};
    QList<QPair<QString, QByteArray>> &members = *read;
    int sections = 0;
    for (auto &[name, data] : members) {
        // Nothing the document links to is fetched when it is laid out.
        if ((name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"))) && name != main
            && !XmlRewrite::Rewrite(data, &TRemoteLinks::FromXmlElement))
            return {};
        if (name != main)
            continue;
        const bool ok = XmlRewrite::Rewrite(data, [&](const QString &element, QXmlStreamAttributes &a) {
            using namespace XmlRewrite;
            if (element == QLatin1String("w:pgSz")) {
                ++sections;
                Set(a, QStringLiteral("w:w"), Twips(page.WidthPt));
                Set(a, QStringLiteral("w:h"), Twips(page.HeightPt));
                // A paper code would name the old size.
                Remove(a, QStringLiteral("w:code"));
                Set(a, QStringLiteral("w:orient"),
                    page.WidthPt > page.HeightPt ? QStringLiteral("landscape") : QStringLiteral("portrait"));
            } else if (element == QLatin1String("w:pgMar")) {
                // The header and footer stand on the page's edges, as a flat copy's do.
                for (const char *side : {"w:top", "w:right", "w:bottom", "w:left", "w:header", "w:footer"})
                    Set(a, QLatin1String(side), QStringLiteral("0"));
            }
            TRemoteLinks::FromXmlElement(element, a);
        });
        // No margins: the page's whole width is the text's.
        if (!ok || data.isEmpty() || !TDocxTables::FitToWidth(data, page.WidthPt * 20))
            return {};
    }
    return sections > 0 ? TZipArchive::WriteStored(members) : QByteArray();
}
