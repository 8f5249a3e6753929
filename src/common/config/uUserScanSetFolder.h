#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The user scan sets that the scan-setup program leaves in the Orvix folder: every SEF file
// with an SCF file of the same name is one set. Loading numbers the sets 0, 1, 2... in
// the sorted order of their names and writes each number into both files (UInt16
// little-endian at offset 540 of the SEF file and offset 76 of the SCF file).
class TUserScanSetFolder
{
public:
    static constexpr qint64 SefIndexOffset = 540;
    static constexpr qint64 ScfIndexOffset = 76;

    // Numbers the pairs of the folder and answers their names in number order. A pair
    // whose files are too short to hold the number, cannot be written, or whose name
    // cannot be a scan-set name is skipped (and logged) and uses up no number.
    static QStringList NumberScanSets(const QString &folder);

    // The path of a set's file in the folder: name + ext when that file is there, else the
    // file whose extension differs from ext only in letter case (sets copied from a system
    // that ignores it: the listing accepted them, so their files must be found too);
    // empty when there is neither.
    static QString FindFile(const QString &folder, const QString &name, const QString &ext);

private:
    static QStringList SortedSefFiles(const QString &folder);
    static QString MatchingScfFile(const QString &sefPath);
    static bool WriteIndex(const QString &sefPath, const QString &scfPath, std::uint16_t index);
};
