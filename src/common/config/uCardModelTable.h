#pragma once

#include "config/uCardModelInfo.h"

#include <QString>

#include <cstdint>
#include <vector>

// The readable source of the shipped card-model table (data/cardmodels/), from which the
// stored table is generated. Lines starting with "#" and blank lines are comments. The line
// "key = N" gives the scrambling key (decimal or 0x hex). The first other line names the
// columns; every line after it is one record, fields separated by blanks, in file order.
// Columns (all required, any order): name colours grey width height pixels storageKiB
// programs regions animatedBackground flashText maxFlashText picture maxPicture text
// maxText watch maxWatch clock maxClock maxTiming maxTemperature overlap bigEndianPixels.
// "grey" holds grey levels as stored (0, 32 or 256); flags are 0 or 1.
class TCardModelTable
{
public:
    struct TTable
    {
        uint8_t key = 0;
        std::vector<TCardModelInfo> records;
    };

    // False with the line number and reason when the text is not a valid table.
    static bool Parse(const QString &text, TTable &table, QString &error);
    static bool ReadFile(const QString &path, TTable &table, QString &error);
    // The stored table generated from the source file.
    static bool Generate(const QString &sourcePath, QByteArray &stored, QString &error);
};
