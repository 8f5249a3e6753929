#pragma once

#include <QString>

// What an Office Open XML workbook (.xlsx) says about itself that a converted copy loses:
// which sheet was active when it was saved.
class TXlsxWorkbook
{
public:
    // 0-based index of the active sheet; -1 when the file is not a readable workbook.
    static int ActiveSheet(const QString &fileName);
};
