/*
 * Matches a file's extension against a table of pattern lists and derives from it how an office
 * document is opened. OfficeDocumentKindOf tries the workbook types first, then the web pages, and
 * treats what is left as Word.
 */
#include "uFileFilterConstants.h"

#include <QFileInfo>
#include <QStringList>

const std::array<QString, FileFilterConstants::Count> &FileFilterConstants::Entries()
{
    // The position is the item kind, so the empty entries must stay to keep the later ones at
    // their index.
    static const std::array<QString, Count> entries{
        QString(),
        QStringLiteral("*.bmp;*.jpg;*.gif;*.png;"),
        QString(),
        QString(),
        QStringLiteral("*.flv;*.mpeg;*.mpg;*.asf;*.dat;*.mpga;*.avi;*.mov;*.ra;*.rm;*.rmvb;*.wmv;*.swf;*.vob;*.flv;*.swf;*.ts;"),
        QStringLiteral("*.rtf;*.doc;*.docx;"),
        QStringLiteral("*.xls;*.xlsx;"),
        QStringLiteral("*.txt;"),
        QStringLiteral("*.mid;*.rmi;*.midi;*.wav;*.snd;*.au;*.wma;*.wmx;*.asx;*.mp2;*.mp3;*.mid;*.rmi;*.midi;*.wav;*.snd;*.au;*.wma;*.wmx;*.asx;*.mp2;*.mp3;"),
        QStringLiteral("*.htm;*.html;*.mht;"),
    };
    return entries;
}

QString FileFilterConstants::Entry(int index)
{
    return index >= 0 && index < Count ? Entries()[static_cast<std::size_t>(index)] : QString();
}

bool FileFilterConstants::ExtensionInEntry(const QString &fileName, int index)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return false;
    // The "*." in front and the ";" behind make the whole extension match: "xls" becomes "*.xls;",
    // which is not found in "*.xlsx;". For this, each pattern in the table must end in ";".
    const QString pattern = QStringLiteral("*.") + suffix + QLatin1Char(';');
    return Entry(index).contains(pattern, Qt::CaseInsensitive);
}

TOfficeDocumentKind OfficeDocumentKindOf(const QString &fileName)
{
    // Besides the Excel kinds of the table, the other workbooks the office program reads.
    static const QStringList workbooks{QStringLiteral("ods"), QStringLiteral("fods"), QStringLiteral("ots"),
                                       QStringLiteral("xlsm"), QStringLiteral("xltx"), QStringLiteral("xltm"),
                                       QStringLiteral("xlt")};
    if (FileFilterConstants::ExtensionInEntry(fileName, 6)
        || workbooks.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive))
        return TOfficeDocumentKind::Excel;
    if (FileFilterConstants::ExtensionInEntry(fileName, 9))
        return TOfficeDocumentKind::WebPage;
    // Also reached by names without an extension and by types such as "txt".
    return TOfficeDocumentKind::Word;
}
