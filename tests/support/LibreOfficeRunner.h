#pragma once

#include "office/OfficeQueue.h"

#include <QString>

// Runs LibreOffice headless as a converter for tests: a private profile per call, a time
// limit, and the whole process group killed when it runs over.
class TLibreOfficeRunner
{
public:
    // The soffice program; empty when LibreOffice is not installed.
    static QString Executable();
    // Converts Input into OutputFolder as Format ("docx", "rtf", "pdf"); the path of the
    // written file, or empty when none was written.
    static QString Convert(const QString &input, const QString &outputFolder, const QString &format,
                           std::chrono::milliseconds timeout = TOfficeQueue::TestTimeLimit);
};
