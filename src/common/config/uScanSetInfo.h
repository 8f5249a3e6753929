#pragma once

#include <QString>

#include <cstdint>

// One scan set: how the rows and columns of an LED module are driven. The sets of
// configs.xml carry UserIndex -1; the user sets of the Orvix folder are numbered 0, 1, 2...
// in load order, and that number is also written into their SEF and SCF files.
struct TScanSetInfo
{
    QString Name;
    std::int32_t ScanType = 0;
    std::int32_t RowCount = 0;
    std::int32_t WindingDigit = 0;
    std::int32_t BitControl = 0;
    std::int32_t DecodedMode = 0;
    std::int32_t ColorCount = 0;
    bool DefaultTemplate = false;
    std::int32_t UserIndex = -1;

    TScanSetInfo() = default;
    explicit TScanSetInfo(const QString &name) : Name(name) {}
    TScanSetInfo(const QString &name, std::int32_t scanType, std::int32_t rowCount,
                 std::int32_t windingDigit, std::int32_t bitControl, std::int32_t decodedMode,
                 std::int32_t colorCount, bool defaultTemplate)
        : Name(name), ScanType(scanType), RowCount(rowCount), WindingDigit(windingDigit),
          BitControl(bitControl), DecodedMode(decodedMode), ColorCount(colorCount),
          DefaultTemplate(defaultTemplate)
    {
    }

    bool IsUserScanSet() const { return UserIndex >= 0; }

    // The set written to configs.xml when the file holds none; it cannot be deleted.
    static TScanSetInfo BuiltIn()
    {
        return TScanSetInfo(QStringLiteral("ScanSetName1"), 4, 16, 8, 0x8000, 0, 1, true);
    }

    bool operator==(const TScanSetInfo &) const = default;
};
