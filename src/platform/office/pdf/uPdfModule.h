#pragma once

#include "office/pdf/uPdfEngine.h"

#include <QStringList>

// Finds and loads the PDF module once, from the program's own module folder only (beside
// its bin/ when installed, the build tree's when run where it was built).
class TPdfModule
{
public:
    static const TPdfModule &Instance();

    // Null when no usable module is there; the reason is then in Problem().
    const TPdfEngine *Engine() const { return m_engine; }
    const QString &Problem() const { return m_problem; }
    // The file loaded, empty when none.
    const QString &Path() const { return m_path; }

    static const QString FileName;
    static QStringList Folders();

private:
    TPdfModule();

    const TPdfEngine *m_engine = nullptr;
    QString m_problem;
    QString m_path;
};
