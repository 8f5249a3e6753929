#include "uProjectHandler.h"

#include "uDm.h"
#include "rows/uModelRows.h"
#include "language/uLanguageHandler.h"
#include "language/uTextFormatter.h"
#include "uLedFactory.h"
#include "rows/uRowAccess.h"
#include "uFileLock.h"
#include "uFileModes.h"
#include "uHeapPages.h"
#include "uLogHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <optional>

#include <cerrno>

#include <unistd.h>

namespace {

QString Message(const char *key, const char16_t *def)
{
    const QString fallback = QString::fromUtf16(def);
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetMessage(QLatin1String(key), fallback) : fallback;
}

QString FormattedMessage(const char *key, const char16_t *def, const QVariantList &values)
{
    const QString fallback = QString::fromUtf16(def);
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->FormatMessage(QLatin1String(key), fallback, values)
                    : TTextFormatter::FormatOr(fallback, fallback, values);
}

QString WithFolder(const QString &text, const QString &folder)
{
    return text + QStringLiteral("\r\n>>") + folder;
}

// The refusal of an open with the reason the file was refused for, when there is one the
// user can act on.
QString OpenRefusal(const QString &failed, const TDbOpenError &error)
{
    using TReason = TDbOpenError::TReason;
    struct TReasonText
    {
        TReason Reason;
        const char *Key;
        const char16_t *Default;
    };
    static constexpr TReasonText texts[] = {
        {TReason::BeingWritten, "Comm.OpenProjectBeingWritten", u"另一个程序正在写入此工程，或者它的上一次修改被中断了。"},
        {TReason::ForeignObjects, "Comm.OpenProjectForeignObjects", u"工程文件中有本程序不认识的对象：%s"},
        {TReason::TooMuchWork, "Comm.OpenProjectTooMuchWork", u"读取此工程所需的工作远超出它的大小，已停止读取。"},
        {TReason::Damaged, "Comm.OpenProjectDamaged", u"工程文件已损坏。"},
        {TReason::NotAProject, "Comm.OpenProjectNotAProject", u"此文件不是本程序的工程，或者它的密钥不符。"},
        {TReason::CutShort, "Comm.OpenProjectCutShort", u"工程文件不完整（被截断）或已损坏。"},
        {TReason::Empty, "Comm.OpenProjectEmpty", u"工程文件是空的，其中没有工程。"},
    };
    for (const TReasonText &text : texts) {
        if (text.Reason != error.Reason())
            continue;
        // Only the foreign objects' text has a place for what the file held.
        const QString reason = text.Reason == TReason::ForeignObjects
                                   ? FormattedMessage(text.Key, text.Default, QVariantList{QVariant(error.Detail())})
                                   : Message(text.Key, text.Default);
        return failed + QStringLiteral("\r\n") + reason;
    }
    return failed;
}

// The file a save writes and an open reads: a symbolic link is followed to the file it
// names, so a save replaces that file beside it and the link stays (a dangling link names
// the file the save makes). A loop of links is left as it is and fails where it is used.
QString FileTheLinkNames(const QString &path)
{
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = QFileInfo(info.symLinkTarget()).absoluteFilePath();
    }
    return path;
}

// Why a save cannot start in a folder that exists: a read-only stick or share, or a
// folder the user has no right to write into. Empty when it can be written.
QString UnwritableFolderReason(const QString &folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return {};
    if (errno == EROFS)
        return Message("Comm.SaveFolderReadOnly", u"保存工程的文件夹是只读的（只读的磁盘或共享），工程没有保存。");
    return Message("Comm.SaveFolderNotWritable", u"没有写入保存工程的文件夹的权限，工程没有保存。");
}

// A write that failed for want of room: SQLite's "database or disk is full", or a file
// system with no room left after a failure of another kind.
bool DiskFull(const std::exception &error, const QString &folder)
{
    constexpr int kSqliteFull = 13;
    if (const auto *sql = dynamic_cast<const TSqlError *>(&error); sql && (sql->Code() & 0xFF) == kSqliteFull)
        return true;
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.bytesAvailable() == 0;
}

// A read of the rows that SQLite stopped because the file's pages are missing or broken
// (what the check at the open cannot see in every file that was cut off).
std::optional<TDbOpenError> ReadFailure(const std::exception &thrown, const QString &target)
{
    const auto *sql = dynamic_cast<const TSqlError *>(&thrown);
    constexpr int kIoError = 10, kCorrupt = 11, kNotADatabase = 26;
    const int code = sql ? sql->Code() & 0xFF : 0;
    if (code != kIoError && code != kCorrupt && code != kNotADatabase)
        return std::nullopt;
    const bool cut = Tdm::CutShortFile(target);
    return TDbOpenError(cut ? TDbOpenError::TReason::CutShort : TDbOpenError::TReason::Damaged,
                        QStringLiteral("The project file is damaged: ") + target + QStringLiteral(" (")
                            + sql->Text() + QLatin1Char(')'),
                        sql->Code());
}

const QString kSavingInfix = QStringLiteral(".saving-");

// A file name beside the target that nothing uses yet.
QString TemporaryNameBeside(const QString &target)
{
    for (;;) {
        QString candidate = target + kSavingInfix + QString::number(QRandomGenerator::global()->generate(), 16);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// A temporary database file and the files SQLite keeps beside it while it writes.
void RemoveDatabaseFiles(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// What saves of this target left behind when they were killed: their temporary files
// and journals. Only called while holding the target's save lock, so no running save
// owns any of them.
void RemoveLeftovers(const QString &target)
{
    const QFileInfo info(target);
    const QDir folder = info.dir();
    const QStringList names = folder.entryList({info.fileName() + kSavingInfix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

const QString kLockSuffix = QStringLiteral(".saving.lock");

// A symbolic link at the lock's name is never a lock of ours (the lock is opened without
// following links): someone put it there, and removing it removes the link alone.
void RemovePlantedLink(const QString &lock)
{
    if (!QFileInfo(lock).isSymLink())
        return;
    if (QFile::remove(lock))
        TLogHandler::Log(QStringLiteral("A symbolic link at the save lock %1 was removed").arg(lock));
}

// One save of a target at a time, across running programs too; a lock left by a killed
// program is taken over.
class TSaveLock
{
public:
    TSaveLock(const QString &target, std::optional<unsigned> mode, int waitMs = kWaitMs)
        : m_lock(target + kLockSuffix, mode)
    {
        RemovePlantedLink(target + kLockSuffix);
        m_locked = m_lock.TryLock(waitMs); // NOLINT(cppcoreguidelines-prefer-member-initializer): after the link is gone
    }
    bool Locked() const { return m_locked; }
    // Something at the lock's name that is no lock file of ours (a folder, another user's
    // file): no save can take it until it is gone.
    bool Unusable() const { return m_lock.Unusable(); }

private:
    static constexpr int kWaitMs = 5000;
    TFileLock m_lock;
    bool m_locked = false;
};

// What a killed save of the target left: its lock file or its drafts.
bool HasLeftovers(const QString &target)
{
    const QFileInfo info(target);
    const QFileInfo lock(target + kLockSuffix);
    return lock.exists() || lock.isSymLink()
           || !info.dir().entryList({info.fileName() + kSavingInfix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

// A name beside the damaged original for the copy a save keeps of it.
QString BackupNameFor(const QString &target)
{
    const QFileInfo info(target);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

// The original kept under the backup name: a second name of the same file, or a copy
// where the folder's file system has no second names.
bool KeepBackup(const QString &target, const QString &backup)
{
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) == 0)
        return true;
    return QFile::copy(target, backup);
}

// Puts the database back on the file that was open before a failed save or open.
void Restore(Tdm &db, const QString &previous)
{
    try {
        db.Close();
        if (!previous.isEmpty() && QFileInfo::exists(previous)) {
            // As every open: without writing into the file.
            db.OpenDatabaseFile(previous, Tdm::TUpgrade::WhenLoaded);
            db.EndFullRead();
            db.DropUpgrade();
        }
    } catch (const std::exception &) {
        // The previous file cannot be reopened; the database stays closed.
    }
}

// Into a draft: the rows go into the transaction that made its tables.
void WriteScreens(Tdm &db, const TLedFactoryList &screens)
{
    for (const auto &screen : screens.Items())
        screen->SaveToDb(db, db.NextId(QStringLiteral("ScreenInfo")));
    db.CommitUpgrade();
}

// The screens of the open file in ascending ID order.
void ReadScreens(const Tdm &db, TLedFactoryList &loaded, TReadReport &report)
{
    TSqlStatement rows = db.Prepare(QStringLiteral("select ID from ScreenInfo order by ID"));
    TAscendingIds ids("ScreenInfo");
    while (rows.Step() && ids.Next(rows.Int64(0), report)) {
        ModelRows::KeepResponsive();
        auto screen = std::make_unique<TLedFactory>();
        // A screen's id is its place in the project, as it was before the save (the rows
        // of a file are numbered from 1, and may have gaps).
        TLedFactory &added = *screen;
        loaded.Add(std::move(screen));
        added.LoadFromDb(db, rows.Int(0), report);
        added.SetId(loaded.Count() - 1);
    }
}

// Marks the handler busy for one save or open.
class TBusyGuard
{
public:
    TBusyGuard(bool &busy, const QString &refusal) : m_busy(busy)
    {
        if (m_busy)
            throw TModelError(refusal);
        m_busy = true;
    }
    ~TBusyGuard() { m_busy = false; }
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;

private:
    bool &m_busy;
};

} // namespace

void TProjectHandler::ClearLeftovers(const QString &target) const
{
    if (!HasLeftovers(target))
        return;
    // Only while no running save of it holds the lock: then nothing there is in use.
    const TSaveLock lock(target, TFileModes::Of(target), 0);
    if (lock.Locked())
        RemoveLeftovers(target);
}

TProjectHandler &TProjectHandler::Instance()
{
    static TProjectHandler handler;
    return handler;
}

void TProjectHandler::Save(Tdm &db, const TLedFactoryList &screens, const QString &fileName) const
{
    const QString target = FileTheLinkNames(QFileInfo(fileName).absoluteFilePath());
    const QString folder = QFileInfo(target).absolutePath();
    const QString failed = Message("Comm.SaveProjectFail", u"保存工程失败！");
    const TBusyGuard busy(m_busy, WithFolder(failed, folder));
    if (!QDir().mkpath(folder))
        throw TModelError(WithFolder(Message("Comm.CreateDirFail", u"创建目录失败！"), folder));
    if (const QString reason = UnwritableFolderReason(folder); !reason.isEmpty())
        throw TModelError(WithFolder(failed + QStringLiteral("\r\n") + reason, folder));
    // Everything made beside the project has its permission bits from the start: a 0600
    // project's draft and lock are never readable by others.
    const std::optional<unsigned> mode = TFileModes::Of(target);
    const TSaveLock lock(target, mode);
    if (lock.Unusable())
        throw TModelError(Message("Comm.SaveProjectFail", u"保存工程失败！") + QStringLiteral("\r\n")
                          + FormattedMessage("Comm.SaveLockUnusable",
                                             u"“%s”不是本程序能用的保存锁文件：请删除它，然后再保存。",
                                             QVariantList{QVariant(target + kLockSuffix)}));
    if (!lock.Locked())
        throw TModelError(WithFolder(Message("Comm.SaveProjectFail", u"保存工程失败！"), folder));
    RemoveLeftovers(target);
    const QString previous = db.DatabaseFile();
    const QString temporary = TemporaryNameBeside(target);
    try {
        db.CreateDraft(temporary, mode);
        WriteScreens(db, screens);
        if (m_beforeReplace)
            m_beforeReplace(temporary);
        // The open of a damaged file did not upgrade it; its save keeps the original.
        if (m_damaged == target && QFileInfo::exists(target)) {
            const QString backup = BackupNameFor(target);
            if (!KeepBackup(target, backup))
                throw TModelError(QStringLiteral("The damaged original cannot be kept as ") + backup);
            TLogHandler::Log(QStringLiteral("The damaged original of %1 is kept as %2").arg(target, backup));
        }
        db.ReplaceFile(target);
    } catch (const std::exception &error) {
        Restore(db, previous == target || QFileInfo::exists(previous) ? previous : QString());
        RemoveDatabaseFiles(temporary);
        // Asked after the draft is gone, so the room it took does not count.
        if (DiskFull(error, folder))
            throw TModelError(WithFolder(failed + QStringLiteral("\r\n")
                                             + Message("Comm.SaveDiskFull", u"磁盘已满：工程没有保存，原有文件没有改动。"),
                                         folder));
        throw TModelError(WithFolder(failed, folder));
    }
    if (m_damaged == target)
        m_damaged.clear();
    // Files the regions made in this run now belong to the saved project.
    for (const auto &screen : screens.Items())
        screen->KeepNewFiles();
}

// What opening a project grows the heap by, per byte of its file, a little above what a
// project of 500 screens took (78 MB for a 19 MB file): the part beyond the reserve would
// be faulted in 4 KiB at a time. A reserve not used costs only addresses.
constexpr std::size_t HeapPerFileByte = 5;

TReadReport TProjectHandler::Load(Tdm &db, TLedFactoryList &screens, const QString &fileName) const
{
    TReadReport report;
    if (!QFileInfo::exists(fileName))
        return report;
    // A large project grows the heap by tens of megabytes of small objects: faulted in 4 KiB
    // at a time, and handed back and faulted in again at the next open, that costs more
    // than reading the rows. Any program that opens one gets the heap Pavix starts with,
    // and a reserve on large pages as large as the objects of a file of that size take.
    THeapPages::UseLargePages(static_cast<std::size_t>(QFileInfo(fileName).size()) * HeapPerFileByte);
    const QString failed = Message("Comm.OpenProjectFail", u"打开工程失败！");
    const TBusyGuard busy(m_busy, failed);
    const QString previous = db.DatabaseFile();
    const QString target = FileTheLinkNames(QFileInfo(fileName).absoluteFilePath());
    ClearLeftovers(target);
    try {
        // Opening never writes into the file: an older file is read through an upgrade
        // held in memory and dropped afterwards; the next save writes it up to date.
        db.OpenDatabaseFile(fileName, Tdm::TUpgrade::WhenLoaded);
    } catch (const TDbOpenError &error) {
        TLogHandler::Log(error.Text());
        throw TModelError(OpenRefusal(failed, error));
    } catch (const std::exception &) {
        throw TModelError(failed);
    }
    // Read into a list of our own, so a failure leaves the caller's project as it was.
    TLedFactoryList loaded;
    try {
        ReadScreens(db, loaded, report);
        if (db.ReadLimitReached())
            throw TSqlError(QStringLiteral("Reading the project was stopped"));
        db.EndFullRead();
        db.DropUpgrade();
    } catch (const std::exception &thrown) {
        // The bound on the read's work may stop it in any statement.
        const bool stopped = db.ReadLimitReached();
        Restore(db, previous);
        const std::optional<TDbOpenError> error = stopped ? TDbOpenError(TDbOpenError::TReason::TooMuchWork,
                                                                         QStringLiteral("Reading the project was stopped: it took far more work than its "
                                                                                        "size needs: ")
                                                                             + target)
                                                          : ReadFailure(thrown, target);
        if (!error)
            throw TModelError(failed);
        TLogHandler::Log(error->Text());
        throw TModelError(OpenRefusal(failed, *error));
    }
    // A file that was read only in part is kept as it is when it is saved over.
    if (report.IsEmpty()) {
        if (m_damaged == target)
            m_damaged.clear();
    } else {
        m_damaged = target;
    }
    screens.Clear();
    while (!loaded.IsEmpty())
        screens.Add(loaded.ExtractAt(0));
    return report;
}
