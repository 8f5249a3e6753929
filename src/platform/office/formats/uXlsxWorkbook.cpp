/*
 * Reads the workbook part out of the zip archive and scans its XML only as far as the first
 * workbookView element, whose activeTab attribute gives the answer.
 */
#include "office/formats/uXlsxWorkbook.h"

#include "office/formats/uZipArchive.h"

#include <QXmlStreamReader>

int TXlsxWorkbook::ActiveSheet(const QString &fileName)
{
    const QByteArray workbook = TZipArchive::ReadMember(fileName, QStringLiteral("xl/workbook.xml"), 16 << 20);
    if (workbook.isEmpty())
        return -1;
    QXmlStreamReader reader(workbook);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("workbookView")) {
            bool ok = false;
            const int tab = reader.attributes().value(QLatin1String("activeTab")).toInt(&ok);
            // The attribute is optional, so a missing or negative value means the first sheet.
            return ok && tab >= 0 ? tab : 0;
        }
    }
    return reader.hasError() ? -1 : 0;
}
