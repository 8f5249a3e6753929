#pragma once

#include "office/formats/uFlatOdfEditor.h"

#include <QByteArray>
#include <QString>

// A Word document (.docx) laid out on another page: every section gets this page size and
// no margins, its header and footer on the page's edges, and tables wider than the page
// are narrowed to it. The office program then reads the document once, not first into a flat
// copy.
class TDocxEditor
{
public:
    // The edited document; empty when the file is not a Word document this can edit (the
    // caller then goes the longer way).
    static QByteArray WithPageSize(const QString &docx, const TFlatOdfEditor::TPageGeometry &page);
};
