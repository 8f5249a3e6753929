#pragma once

#include <QSet>
#include <QString>

// Which files of picture items the desktop may open with its own program. Item kinds and
// file names come from project files, so only a regular file whose extension fits its
// kind qualifies (a GIF animation, a Word document, an Excel workbook), never one marked
// executable, and only inside the project folder or picked by the operator in this run.
class TPictureItemOpener
{
public:
    // The canonical path to hand to the desktop, or empty when the file does not qualify.
    static QString CheckedFile(int kind, const QString &fileName, const QSet<QString> &pickedFiles);
    static bool ExtensionFitsKind(int kind, const QString &fileName);
    // The desktop's program for a regular file (QDesktopServices).
    static bool OpenWithDesktop(const QString &fileName);
};
