// Item file names come from project files: they resolve inside the project folder, and
// nothing outside it is deleted on the project's behalf.
#include "config/uAppPaths.h"
#include "uProjectFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// FullPath and StoredName work in opposite directions: a relative name is joined to the project
// folder and its backslashes become slashes, while a full path loses the folder prefix if it lies
// inside. An absolute name outside the folder passes through both unchanged.
TEST(ProjectFiles, StoredNamesResolveAndStoreOnWholePathComponents)
{
    const QString project = ProjectFiles::ProjectFolder();
    const struct
    {
        QString Stored;
        QString Full;
    } resolved[] = {
        {QStringLiteral("notes.rtf"), project + QStringLiteral("/notes.rtf")},
        {QStringLiteral("sub\\pic.bmp"), project + QStringLiteral("/sub/pic.bmp")},
        {QStringLiteral("/srv/p.png"), QStringLiteral("/srv/p.png")},
        // A Windows project's absolute name stands as it is (and is simply missing here).
        {QStringLiteral("D:\\pics\\a.bmp"), QStringLiteral("D:\\pics\\a.bmp")},
        {QStringLiteral("../elsewhere/x.png"), QDir::cleanPath(project + QStringLiteral("/../elsewhere/x.png"))},
    };
    for (const auto &c : resolved)
        EXPECT_EQ(ProjectFiles::FullPath(c.Stored), c.Full) << c.Stored.toStdString();

    const struct
    {
        QString Full;
        QString Stored;
    } stored[] = {
        {project + QStringLiteral("/notes.rtf"), QStringLiteral("notes.rtf")},
        {project + QStringLiteral("/a/b.bmp"), QStringLiteral("a/b.bmp")},
        // Only a whole folder name is the project folder: "Project2" is not "Project".
        {project + QStringLiteral("2/x.png"), project + QStringLiteral("2/x.png")},
        {QStringLiteral("/srv/p.png"), QStringLiteral("/srv/p.png")},
    };
    for (const auto &c : stored)
        EXPECT_EQ(ProjectFiles::StoredName(c.Full), c.Stored) << c.Full.toStdString();
}

TEST(ProjectFiles, OnlyFilesInsideTheProjectFolderAreDeleted)
{
    QTemporaryDir outside;
    const QString project = ProjectFiles::ProjectFolder();
    // Opening a file for writing creates the file but not its folder, so the folders are made
    // first.
    QDir().mkpath(project);
    const QString inside = project + QStringLiteral("/mine.rtf");
    const QString sibling = project + QStringLiteral("2/theirs.rtf");
    // The parent step leads out of the project folder, so this names a path next to it.
    const QString escaped = ProjectFiles::FullPath(QStringLiteral("../") + QFileInfo(outside.path()).fileName());
    QDir().mkpath(project + QStringLiteral("2"));
    // One file for each situation: inside the folder, in a folder whose name merely begins with
    // the project's, and in an unrelated one. Each QFile closes at the end of its round, so the
    // removals below meet closed files.
    for (const QString &path : {inside, sibling, outside.filePath(QStringLiteral("x.rtf"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    ProjectFiles::RemoveProjectFile(inside);
    ProjectFiles::RemoveProjectFile(sibling);
    ProjectFiles::RemoveProjectFile(outside.filePath(QStringLiteral("x.rtf")));
    // This path begins with the project folder's text but climbs out of it, so comparing prefixes
    // without resolving the dots would take it as inside.
    ProjectFiles::RemoveProjectFile(project + QStringLiteral("/../") + QFileInfo(outside.path()).fileName()
                                    + QStringLiteral("/x.rtf"));
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(sibling));
    EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("x.rtf"))));
    EXPECT_FALSE(ProjectFiles::IsInsideProjectFolder(escaped));
    // This folder lies outside the QTemporaryDir, which cleans up its own folder alone, so it is
    // removed here.
    QDir(project + QStringLiteral("2")).removeRecursively();
}

} // namespace
