#include "config/uUserScanSetFolder.h"

#include "uFileHelpers.h"
#include "uLogHandler.h"
#include "config/uSystemConfigHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <memory>

namespace {

// The file opened for writing with room for the number, or nullptr (logged).
std::unique_ptr<QFile> OpenForIndex(const QString &path, qint64 offset)
{
    // The number is written into the set's own files only, never through a link to
    // some other file.
    if (QFileInfo(path).isSymLink()) {
        TLogHandler::Log(QStringLiteral("User scan set skipped, file is a link: ") + path);
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite)) {
        TLogHandler::Log(QStringLiteral("User scan set skipped, cannot write ") + path
                         + QStringLiteral(": ") + file->errorString());
        return nullptr;
    }
    if (file->size() < offset + 2) {
        TLogHandler::Log(QStringLiteral("User scan set skipped, file too short: ") + path);
        return nullptr;
    }
    return file;
}

bool WriteUInt16Le(QFile &file, qint64 offset, std::uint16_t value)
{
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    // The sets are numbered at every start; a number already in place is not written
    // again, so the files of a set are only changed when its number changes.
    char stored[2] = {};
    if (file.seek(offset) && file.read(stored, 2) == 2 && stored[0] == bytes[0] && stored[1] == bytes[1])
        return true;
    const bool ok = file.seek(offset) && file.write(bytes, 2) == 2 && file.flush();
    if (!ok)
        TLogHandler::Log(QStringLiteral("User scan set skipped, cannot write ") + file.fileName()
                         + QStringLiteral(": ") + file.errorString());
    return ok;
}

} // namespace

QStringList TUserScanSetFolder::NumberScanSets(const QString &folder)
{
    QStringList names;
    for (const QString &sef : SortedSefFiles(folder)) {
        if (names.size() > std::numeric_limits<std::uint16_t>::max()) {
            TLogHandler::Log(QStringLiteral("Too many user scan sets; the rest are skipped"));
            break;
        }
        const QString name = QFileInfo(sef).completeBaseName();
        const QString scf = MatchingScfFile(sef);
        if (scf.isEmpty())
            continue;
        if (!TSystemConfigHandler::IsSafeScanSetName(name)) {
            TLogHandler::Log(QStringLiteral("User scan set skipped, unusable name: ") + sef);
            continue;
        }
        if (WriteIndex(sef, scf, std::uint16_t(names.size())))
            names.append(name);
    }
    return names;
}

QStringList TUserScanSetFolder::SortedSefFiles(const QString &folder)
{
    // Sorted by name, so the numbers do not depend on the file system's listing order.
    QStringList paths;
    ListFolderFiles(folder, QStringLiteral("*.SEF"), paths);
    return paths;
}

QString TUserScanSetFolder::MatchingScfFile(const QString &sefPath)
{
    const QFileInfo sef(sefPath);
    return FindFile(sef.absolutePath(), sef.completeBaseName(), QStringLiteral(".SCF"));
}

QString TUserScanSetFolder::FindFile(const QString &folder, const QString &name,
                                     const QString &ext)
{
    const QDir dir(folder);
    QString exact = dir.filePath(name + ext);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries)
        if (entry.size() == name.size() + ext.size() && entry.startsWith(name)
            && entry.endsWith(ext, Qt::CaseInsensitive))
            return dir.filePath(entry);
    return QString();
}

bool TUserScanSetFolder::WriteIndex(const QString &sefPath, const QString &scfPath,
                                    std::uint16_t index)
{
    // Both files are opened and checked before either is changed.
    const std::unique_ptr<QFile> sef = OpenForIndex(sefPath, SefIndexOffset);
    const std::unique_ptr<QFile> scf = sef ? OpenForIndex(scfPath, ScfIndexOffset) : nullptr;
    return sef && scf && WriteUInt16Le(*sef, SefIndexOffset, index)
           && WriteUInt16Le(*scf, ScfIndexOffset, index);
}
