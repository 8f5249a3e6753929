#pragma once

#include <QByteArray>
#include <QString>

// The sheet a workbook was showing when it was saved. The office program's converted copy
// loses it (it always names the first sheet), so it is read from the workbook itself: the
// workbook view of .xlsx, the view settings of .ods and .fods, the window record of .xls.
struct TActiveSheet
{
    int Index = -1; // 0-based, among all sheets
    QString Name;   // when the file names it

    static TActiveSheet Of(const QString &fileName);
    // Its index in a flat spreadsheet made from the workbook (by name where it has one);
    // -1 when the workbook named none or the sheet is not there.
    int In(const QByteArray &flatDocument) const;
};
