#pragma once

#include <QString>

// Tab-separated text of a sheet as the office program exports it (fields in double quotes
// where they hold tabs, quotes or line ends).
namespace TSheetText {

// The text without its first Rows records and the first Columns fields of every record:
// the export always starts at the sheet's first cell, the sheet's data may start later.
QString From(const QString &text, qint64 rows, qint64 columns);

} // namespace TSheetText
