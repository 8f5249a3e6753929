#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Reads card files back the way a card does and checks every offset, length and record
// on the way. Each check that fails adds a line to Problems; a file is sound when none
// was added.
class TCardFileWalker
{
public:
    struct Member
    {
        QString Name;
        QByteArray Bytes;
    };

    // The container: header, directory, then each member walked by its kind.
    std::vector<Member> WalkContainer(const QByteArray &rcf);
    // One member file of any kind.
    void WalkFile(const QByteArray &file, const QString &name);

    QStringList Problems;
    // Names found in program lists and program files, for cross-checks.
    QStringList ProgramFileNames;
    QStringList RegionFileNames;

private:
    bool Check(bool condition, const QString &what);
    bool CheckHeader(const QByteArray &file, const QString &name);
    void WalkProgramList(const QByteArray &f, const QString &name);
    void WalkProgram(const QByteArray &f, const QString &name);
    void WalkRegion(const QByteArray &f, const QString &name);
    void WalkPages(const QByteArray &f, const QString &name);
    void WalkDynamic(const QByteArray &f, const QString &name, int counts, int offsets, int first);
    void CheckOrdered(const QByteArray &f, const QString &name, const std::vector<int> &offsetFields,
                      int fixedEnd);
    static QString Name16(const QByteArray &f, qsizetype at);
};
