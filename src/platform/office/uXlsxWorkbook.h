#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What an Office Open XML workbook (.xlsx) says about itself that a converted copy loses:
// which sheet was active when it was saved.
class TXlsxWorkbook
{
public:
    // 0-based index of the active sheet; -1 when the file is not a readable workbook.
    static int ActiveSheet(const QString &fileName);

    // One member of a zip archive, inflated; empty when missing, damaged or larger than
    // MaxSize.
    static QByteArray ReadZipMember(const QString &archive, const QString &member, qint64 maxSize);
    // The member names of a zip archive in directory order; empty when it is not one.
    static QStringList ZipMemberNames(const QString &archive);
};
