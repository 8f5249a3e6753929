/*
 * Checks scan-set names and puts a SEF/SCF pair into the folder by way of temporary files.
 * SavePair writes both files completely before it touches an existing one, then swaps them in by
 * renaming, SEF first. Until both are in place the old SEF is kept under a temporary name, from
 * which the restore step can bring it back.
 */
#include "uScanSetSaver.h"

#include "config/uSystemConfigHandler.h"
#include "config/uUserScanSetFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace {

const QString kSef = QStringLiteral(".SEF");
const QString kScf = QStringLiteral(".SCF");

// The file of the set, in whatever letter case its extension already has there.
QString TargetOf(const QString &folder, const QString &name, const QString &ext)
{
    // Reusing the existing spelling keeps a save over "a.sef" from adding a second file "a.SEF"
    // where file names are case-sensitive.
    const QString found = TUserScanSetFolder::FindFile(folder, name, ext);
    return found.isEmpty() ? QDir(folder).filePath(name + ext) : found;
}

// On POSIX systems std::rename replaces an existing target, which QFile::rename refuses to do.
// SavePair relies on this when it moves files over existing ones.
bool Rename(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

std::unique_ptr<QTemporaryFile> WriteTemporary(const QString &folder, const QByteArray &bytes, QString *error)
{
    // Created in the target folder so that the later rename stays within one file system. The file
    // deletes itself with its object unless auto-removal is switched off.
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".zarlend-XXXXXX")));
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        if (error)
            *error = file->errorString();
        return nullptr;
    }
    // QTemporaryFile creates files only the owner can access, and a rename keeps the permissions;
    // other accounts could not read the saved set without this.
    file->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    file->close();
    return file;
}

} // namespace

QString TScanSetSaver::NameProblem(const QString &name)
{
    bool printable = true;
    // Goes by whole code points, so that characters outside the 16-bit range are not tested as two
    // surrogate halves.
    for (const char32_t c : name.toUcs4())
        printable = printable && QChar::isPrint(c);
    if (!TSystemConfigHandler::IsSafeScanSetName(name) || !printable || name.startsWith(QLatin1Char('.'))
        || name.toUtf8().size() > MaxNameBytes || name.trimmed() != name)
        return QStringLiteral("配置名称不能以“.”或空格开头或结尾，不能含有“/”、“\\”、“..”或控制字符，"
                              "且不能超过 %1 个字节。")
            .arg(MaxNameBytes);
    return {};
}

QString TScanSetSaver::DefaultName(const QString &folder)
{
    for (int n = 1;; ++n) {
        QString name = QStringLiteral("自动描点%1").arg(n);
        if (!Exists(folder, name))
            return name;
    }
}

bool TScanSetSaver::Exists(const QString &folder, const QString &name)
{
    // The SEF alone decides; a lone SCF of that name does not count as an existing set.
    return !TUserScanSetFolder::FindFile(folder, name, kSef).isEmpty();
}

bool TScanSetSaver::SavePair(const QString &folder, const QString &name, const QByteArray &sef,
                             const QByteArray &scf, QString *error)
{
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QDir().mkpath(folder);
    const QString sefTarget = TargetOf(folder, name, kSef);
    const QString scfTarget = TargetOf(folder, name, kScf);
    auto sefTemp = WriteTemporary(folder, sef, error);
    auto scfTemp = sefTemp ? WriteTemporary(folder, scf, error) : nullptr;
    if (!scfTemp)
        return false;
    // The old SEF waits aside until the new SCF is in place, so a failure can put it back.
    QString backup;
    if (QFile::exists(sefTarget)) {
        // The empty file reserves a unique name, and the old SEF is then renamed over it.
        // Auto-removal must be off from then on, or the backup would vanish with the object.
        auto aside = WriteTemporary(folder, QByteArray(), error);
        if (!aside || !Rename(sefTarget, aside->fileName()))
            return false;
        aside->setAutoRemove(false);
        backup = aside->fileName();
    }
    auto restore = [&] {
        if (!backup.isEmpty())
            Rename(backup, sefTarget);
    };
    if (!Rename(sefTemp->fileName(), sefTarget)) {
        if (error)
            *error = QStringLiteral("%1 无法写入。").arg(QDir::toNativeSeparators(sefTarget));
        restore();
        return false;
    }
    sefTemp->setAutoRemove(false);
    if (!Rename(scfTemp->fileName(), scfTarget)) {
        if (error)
            *error = QStringLiteral("%1 无法写入。").arg(QDir::toNativeSeparators(scfTarget));
        // Without an old SEF restore does nothing, so the new one is removed here to avoid leaving
        // it without its SCF.
        QFile::remove(sefTarget);
        restore();
        return false;
    }
    scfTemp->setAutoRemove(false);
    if (!backup.isEmpty())
        QFile::remove(backup);
    return true;
}
