/*
 * Finds the sheet a workbook showed when saved, picking the reader by file suffix, and locates
 * that sheet in a flat copy. An .xls gives both index and name, from a walk over its records;
 * other xl files give an index only, and ODF files a name only. In therefore goes by name where
 * there is one and by index otherwise.
 */
#include "office/formats/uActiveSheet.h"

#include "office/formats/uCompoundFile.h"
#include "office/formats/uFlatOdfEditor.h"
#include "office/formats/uXlsxWorkbook.h"
#include "office/formats/uZipArchive.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 MaxPart = qint64(64) << 20;

quint16 U16(const QByteArray &b, qint64 at)
{
    return at + 2 <= b.size() ? quint16(uchar(b[at]) | uchar(b[at + 1]) << 8) : 0;
}

// A sheet name of a BIFF8 sheet record: length, a flag for 16-bit characters, the characters.
QString SheetName(const QByteArray &record, qint64 at, bool biff8)
{
    const int length = at < record.size() ? uchar(record[at]) : 0;
    if (!biff8)
        return QString::fromLatin1(record.mid(at + 1, length));
    const bool wide = at + 1 < record.size() && (uchar(record[at + 1]) & 1);
    // The length counts characters, not bytes: a wide name of 5 characters takes 10 bytes. mid
    // cuts at the end of a short record, so nothing is read past it.
    const QByteArray chars = record.mid(at + 2, wide ? 2 * length : length);
    if (!wide)
        return QString::fromLatin1(chars);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(chars.constData()), chars.size() / 2);
}

// The workbook globals of an .xls: its sheet records in order, and the window record
// that names the selected tab.
TActiveSheet FromXls(const QString &fileName)
{
    QByteArray stream = TCompoundFile::Stream(fileName, QStringLiteral("Workbook"), MaxPart);
    if (stream.isEmpty())
        stream = TCompoundFile::Stream(fileName, QStringLiteral("Book"), MaxPart);
    TActiveSheet active;
    QStringList names;
    bool biff8 = true;
    // Each record is a type and a length of 2 bytes each, then its data. A length of 8 at offset 0
    // puts the next record at 12; even an empty record advances by 4, so the loop ends.
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at), length = U16(stream, at + 2);
        const QByteArray data = stream.mid(at + 4, length);
        at += 4 + length;
        // The offset has already moved on, so this equality holds only for the record at offset 0.
        if (type == 0x0809 && at == 4 + length) // the first record: which BIFF
            biff8 = U16(data, 0) >= 0x0600;
        else if (type == 0x0085) // a sheet
            names << SheetName(data, 6, biff8);
        else if (type == 0x003D && active.Index < 0 && data.size() >= 12) // the first window
            active.Index = U16(data, 10);
        else if (type == 0x000A) // the end of the globals
            break;
    }
    // Checked after the loop, because sheet records may follow the window record and the count is
    // not known before.
    if (active.Index >= names.size())
        active.Index = -1;
    if (active.Index >= 0)
        active.Name = names[active.Index];
    return active;
}

} // namespace

TActiveSheet TActiveSheet::Of(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    TActiveSheet active;
    if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlt"))
        return FromXls(fileName);
    // The suffixes xls and xlt have returned above, so this takes the remaining ones, such as xlsx
    // and xlsm.
    if (suffix.startsWith(QLatin1String("xl"))) {
        active.Index = TXlsxWorkbook::ActiveSheet(fileName);
        return active;
    }
    QByteArray settings;
    if (suffix == QLatin1String("fods")) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly) && file.size() <= MaxPart)
            settings = file.readAll();
    } else if (suffix == QLatin1String("ods") || suffix == QLatin1String("ots")) {
        settings = TZipArchive::ReadMember(fileName, QStringLiteral("settings.xml"), MaxPart);
    }
    active.Name = TFlatOdfEditor::ActiveSheetName(settings);
    return active;
}

int TActiveSheet::In(const QByteArray &flatDocument) const
{
    const QStringList names = TFlatOdfEditor::SheetNames(flatDocument);
    if (!Name.isEmpty())
        return static_cast<int>(names.indexOf(Name));
    // An Index of -1 passes the comparison and is returned as it is.
    return Index < names.size() ? Index : -1;
}
