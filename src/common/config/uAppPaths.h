#pragma once

#include <QString>
#include <QStringList>

// The one writable home root of all three programs and its fixed subfolders.
// Resolution order: $PAVIX_HOME; the executable's folder when it holds a writable
// "config/" (portable install); ${XDG_DATA_HOME:-~/.local/share}/pavix.
class AppPaths
{
public:
    // Absolute home root, created when missing.
    static QString HomeRoot();

    // Absolute path of a subfolder of the home root ("config", "logs", "Orvix",
    // "Project", "Languages", "temp", "bin"), created on first use.
    static QString SubFolder(const QString &name);

    static QString ConfigFolder() { return SubFolder(QStringLiteral("config")); }
    static QString LogFolder() { return SubFolder(QStringLiteral("logs")); }
    static QString ScanSetFolder() { return SubFolder(QStringLiteral("Orvix")); }
    static QString ProjectFolder() { return SubFolder(QStringLiteral("Project")); }
    static QString LanguageFolder() { return SubFolder(QStringLiteral("Languages")); }
    static QString TempFolder() { return SubFolder(QStringLiteral("temp")); }
    static QString LibraryFolder() { return SubFolder(QStringLiteral("bin")); }

    // The folders of the shipped read-only data, in search order: share/pavix beside the
    // executable's bin/ (wherever the tree was installed), the configured install prefix's
    // share/pavix, and the source tree's data/ for a program run from its build tree.
    static QStringList DataFolders();

    // A shipped read-only data file (relative path such as "config/CardModels.dll"):
    // the home root first, then the data folders. Answers the home-root path when found
    // nowhere, so callers report a clear name.
    static QString FindDataFile(const QString &relativePath);

    // Forgets the resolved root so the next call resolves it again (tests that switch
    // $PAVIX_HOME).
    static void Reset();
};
