#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TLedFactoryList;
class TPictureRegionInfo;
class TRegionInfo;
class TRtfRegion;

// An item of a picture region whose file exists neither where the project names it nor in
// the project's own folder.
struct TMissingItemFile
{
    TRegionInfo *Region = nullptr;
    QString Screen;
    QString Program;
    QString RegionName;
    // The full name the item looks for.
    QString FileName;
};

// Where the files of picture, animation, RTF and document items are once a project has been
// copied to another folder: an item keeps its stored name while that file exists; when it is
// gone but the opened project's own folder holds a file under the same relative name (for a
// stored full name, the part of it below some folder of it), the item takes that file.
class TItemFileLocator
{
public:
    // Whether the item shows a file of its own (pictures, animations, RTF, Word and Excel
    // documents; not library pictures or tables).
    static bool HasOwnFile(const TRtfRegion &item);
    // The file under the item's relative name inside Folder, the longest such name first;
    // empty when Folder holds none. Never a path outside Folder.
    static QString FindInFolder(const QString &storedName, const QString &folder);
    // Every item of the project whose file is gone from where it is stored either takes
    // the file of the same relative name in the folder of ProjectFile or is listed, in
    // project order.
    static std::vector<TMissingItemFile> FindMoved(TLedFactoryList &screens, const QString &projectFile);
    // The full names of the files the region's items show that do not exist.
    static QStringList MissingFiles(const TPictureRegionInfo &region);
};
