#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

// Clears list, then adds the full path of every file of folder whose name matches mask
// (wildcards, without regard to case), sorted by name; folders are left out. Answers the
// number of entries; 0 for an empty folder name.
int ListFolderFiles(const QString &folder, const QString &mask, QStringList &list);

// The file's last-write time in local time at the 2-second resolution of the DOS
// date-time format; an invalid QDateTime when the file is not found.
QDateTime GetFileModifiedTime(const QString &fileName);

// "0M" for 0; from 1 GiB on "%.2fG" of the GiB count; below it "%.2fM" of the MiB count.
// Always with a "." as decimal point.
QString FormatDiskSize(uint64_t bytes);

// Total and free bytes of the volume mounted at (or holding) mountPath; false when it
// cannot be read, the outputs then stay as they were.
bool GetDiskSpace(const QString &mountPath, uint64_t &totalBytes, uint64_t &freeBytes);
