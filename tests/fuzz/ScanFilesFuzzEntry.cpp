#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "config/uUserScanSetFolder.h"

#include <QDir>

void ScanFilesFuzzOne(const std::uint8_t *data, std::size_t size)
{
    // The input split in two: the scan file and the screen file of one set.
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype half = bytes.size() / 2;
    const QString folder = FuzzFolder() + QStringLiteral("/Orvix");
    QDir(folder).removeRecursively();
    WriteFuzzFile(QStringLiteral("Orvix/set.sef"), bytes.left(half));
    WriteFuzzFile(QStringLiteral("Orvix/set.scf"), bytes.mid(half));
    TUserScanSetFolder::NumberScanSets(folder);
}
