#pragma once

#include <QString>

// Where the files of picture items live: names inside the project folder are stored
// relative to it, and nothing outside it is ever deleted on the project's behalf.
class ProjectFiles
{
public:
    static QString ProjectFolder();
    // Full path of a stored name: absolute names as they stand (Windows "C:\..." names of
    // older projects stay as they are and are simply missing), relative ones under the
    // project folder; "\" separators become "/".
    static QString FullPath(const QString &storedName);
    // The stored form: the path relative to the project folder when it lies inside it
    // (compared on whole path components), else the full path.
    static QString StoredName(const QString &fullPath);
    static bool IsInsideProjectFolder(const QString &fullPath);
    // Where a file made from another one (its rendering, say) goes: the source's name with
    // Suffix appended, beside the source when that lies inside the project folder, else in
    // the project folder with a digest of the source's path between (a project names any
    // file, and what is made from it must not land in a folder outside).
    static QString DerivedFileName(const QString &fullPath, const QString &suffix);
    // Deletes the file when it exists and lies inside the project folder.
    static void RemoveProjectFile(const QString &fullPath);
    // A file name in the project folder that does not exist yet, after the source's name:
    // the name itself when it is free, else "name.1.ext", "name.2.ext", ...
    static QString UniqueProjectFileName(const QString &sourcePath);
    // Copies a file over any existing target; false when it could not be copied.
    static bool CopyOver(const QString &source, const QString &target);
};
