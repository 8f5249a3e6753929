#include "office/convert/uLibreOfficeConverter.h"

#include "office/convert/uOfficeProgress.h"
#include "office/convert/uOfficeTurns.h"
#include "office/convert/uProcessGroup.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int PollMs = 20;
// How often a running soffice is looked at for progress.
constexpr qint64 ProgressLookMs = 1000;
// A run that made no progress is ended and started once more.
constexpr int MaxAttempts = 2;

// The tail of what soffice wrote, for the message of a failed run.
QString OutputTail(const QString &log)
{
    QFile file(log);
    QString text = file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
    if (text.size() > 400)
        text = text.right(400);
    return text;
}

// soffice.bin can outlive the launcher that QProcess waits for by a moment; nothing of the
// run may still write into the profile or the output folder once Run returns. A group id
// is not handed out again while any member lives, so this only ever reaches our processes.
void AwaitGroupEnd(qint64 group)
{
    QDeadlineTimer patience(5000);
    while (ProcessGroup::Alive(group) && !patience.hasExpired())
        ::usleep(20 * 1000);
    if (ProcessGroup::Alive(group)) {
        ::kill(static_cast<pid_t>(-group), SIGKILL);
        QDeadlineTimer grace(2000);
        while (ProcessGroup::Alive(group) && !grace.hasExpired())
            ::usleep(20 * 1000);
    }
}

// The file a run made: "name.ext", or "name-Sheet.ext" when one sheet of a workbook was
// asked for.
QString MadeFile(const TOfficeRun &run)
{
    const QString extension = run.TargetFormat.section(QLatin1Char(':'), 0, 0);
    const QString base = QFileInfo(run.Source).completeBaseName();
    const QDir folder(run.OutputFolder);
    QStringList candidates{base + QLatin1Char('.') + extension};
    candidates += folder.entryList({base + QStringLiteral("-*.") + extension}, QDir::Files, QDir::Name);
    const QFileInfo source(run.Source);
    for (const QString &name : candidates) {
        // A file it refuses often still ends with status 0 and no output; and a source of
        // the format asked for, beside its output, is no output when the office program
        // could not write over it.
        const QFileInfo info(folder.filePath(name));
        if (info.isFile() && info.size() > 0 && info.absoluteFilePath() != source.absoluteFilePath())
            return info.filePath();
    }
    return {};
}

QString ProfileUrl(const QString &profileFolder) { return QUrl::fromLocalFile(profileFolder).toString(); }

// What a run leaves when it could not end by itself; nothing of it is in use once the
// run's process group has ended.
void RemoveLeftovers(const QString &profileFolder)
{
    for (const QString &socket : TLibreOfficeConverter::IpcSockets(profileFolder)) {
        struct stat info = {};
        if (::lstat(QFile::encodeName(socket).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
            && info.st_uid == ::getuid())
            ::unlink(QFile::encodeName(socket).constData());
    }
}

} // namespace

QStringList TLibreOfficeConverter::IpcSockets(const QString &profileFolder)
{
    // Named after the MD5 of the profile's URL in UTF-16, its bytes in hexadecimal without
    // leading zeros, in the first of the two folders that can be written.
    const QString url = ProfileUrl(profileFolder);
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(QByteArrayView(reinterpret_cast<const char *>(url.utf16()), url.size() * 2));
    QString hash;
    for (const char byte : md5.result())
        hash += QString::number(static_cast<uchar>(byte), 16);
    // Behind the network fence soffice is root of its user namespace: its uid there is 0.
    QStringList sockets;
    for (const uid_t uid : {::getuid(), uid_t(0)}) {
        const QString name = QStringLiteral("OSL_PIPE_%1_SingleOfficeIPC_%2").arg(uid).arg(hash);
        for (const QString &folder : {QStringLiteral("/tmp/"), QStringLiteral("/var/tmp/")})
            if (!sockets.contains(folder + name))
                sockets << folder + name;
    }
    return sockets;
}

TLibreOfficeConverter::TLibreOfficeConverter(const QString &program, const QString &workFolder,
                                             const TNetworkFence &fence)
    : m_program(program.isEmpty() ? FindProgram() : program), m_workFolder(workFolder), m_fence(fence)
{
}

TLibreOfficeConverter::~TLibreOfficeConverter() = default;

QString TLibreOfficeConverter::FindProgram()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("soffice"),
                                               {QStringLiteral("/usr/lib/libreoffice/program"),
                                                QStringLiteral("/opt/libreoffice/program")});
    return found;
}

bool TLibreOfficeConverter::IsAvailable() const
{
    const QFileInfo info(m_program);
    return !m_program.isEmpty() && info.isFile() && info.isExecutable();
}

QByteArray TLibreOfficeConverter::ProfileSettings()
{
    // Documents never run macros, never fetch what they link to, and leave no lock file
    // beside themselves.
    struct TSetting
    {
        const char *Path;
        const char *Name;
        const char *Value;
    };
    static const TSetting settings[] = {
        {"/org.openoffice.Office.Common/Security/Scripting", "MacroSecurityLevel", "3"},
        {"/org.openoffice.Office.Common/Security/Scripting", "DisableMacrosExecution", "true"},
        {"/org.openoffice.Office.Common/Security/Scripting", "BlockUntrustedRefererLinks", "true"},
        {"/org.openoffice.Office.Common/Misc", "UseDocumentOOoLockFile", "false"},
        {"/org.openoffice.Office.Common/Misc", "UseDocumentSystemFileLocking", "false"},
        {"/org.openoffice.Office.Writer/Content/Update", "Link", "0"}, // never
        {"/org.openoffice.Office.Calc/Content/Update", "Link", "1"},   // never
    };
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                     "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (const TSetting &s : settings)
        xml += QByteArray("<item oor:path=\"") + s.Path + "\"><prop oor:name=\"" + s.Name
               + "\" oor:op=\"fuse\"><value>" + s.Value + "</value></prop></item>\n";
    xml += "</oor:items>\n";
    return xml;
}

QString TLibreOfficeConverter::ProfileFolder()
{
    if (m_profile && m_profile->isValid())
        return m_profile->path();
    const QString base = m_workFolder.isEmpty() ? QDir::tempPath() : m_workFolder;
    QDir().mkpath(base);
    m_profile = std::make_unique<QTemporaryDir>(base + QStringLiteral("/office-profile-XXXXXX"));
    if (!m_profile->isValid())
        return {};
    const QString user = m_profile->path() + QStringLiteral("/user");
    QDir().mkpath(user);
    QFile settings(user + QStringLiteral("/registrymodifications.xcu"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(ProfileSettings());
    return m_profile->path();
}

void TLibreOfficeConverter::DropProfile() { m_profile.reset(); }

TOfficeResult TLibreOfficeConverter::Run(const TOfficeRun &run, const TOfficeCancel &cancel,
                                         QString &outputFile)
{
    std::lock_guard guard(m_lock);
    outputFile.clear();
    if (!IsAvailable())
        return TOfficeResult::Error(TOfficeStatus::NotInstalled, {});
    // The profile's settings do not stop every kind of document from fetching what it
    // links to: only the fence does, or a source that links to nothing.
    const bool fenced = m_fence.IsAvailable();
    if (!fenced && run.NeedsFence)
        return TOfficeResult::Error(TOfficeStatus::Refused, {});

    TOfficeRunRecord record;
    record.Document = QFileInfo(run.Source).fileName();
    record.Format = run.TargetFormat;
    record.Queued = QDateTime::currentDateTime();
    const std::shared_ptr<IOfficeTurns> turns = OfficeTurns::Get();
    std::shared_ptr<void> turn;
    if (turns) {
        QElapsedTimer waiting;
        waiting.start();
        cancel.PauseClock();
        turn = turns->Take(cancel);
        cancel.ResumeClock();
        record.WaitedMs = waiting.elapsed();
        if (!turn) {
            record.Outcome = QStringLiteral("cancelled before its turn");
            turns->Ran(record);
            return TOfficeResult::Error(TOfficeStatus::Cancelled, {});
        }
    }
    TOfficeResult result;
    for (record.Attempt = 1;; ++record.Attempt) {
        bool stalled = false;
        result = Attempt(run, cancel, fenced, turns ? turns->Environment() : QStringList(), record, stalled);
        if (turns)
            turns->Ran(record);
        if (!stalled)
            break;
        // What the stalled run took is none of the conversion's own work.
        cancel.GiveBack(std::chrono::milliseconds(record.Started.msecsTo(record.Ended)));
        if (record.Attempt == MaxAttempts) {
            result = TOfficeResult::Error(TOfficeStatus::Stalled, result.Message);
            break;
        }
        qWarning("LibreOffice made no progress for %lld s converting %s; it was ended and is started again",
                 static_cast<long long>(m_stallMs / 1000), qUtf8Printable(record.Document));
        record.Queued = QDateTime::currentDateTime();
        record.WaitedMs = 0;
    }
    result.Restarted = record.Attempt > 1;
    if (result.Ok())
        outputFile = MadeFile(run);
    return result;
}

TOfficeResult TLibreOfficeConverter::Attempt(const TOfficeRun &run, const TOfficeCancel &cancel, bool fenced,
                                             const QStringList &extraEnvironment, TOfficeRunRecord &record,
                                             bool &stalled)
{
    const QString profile = ProfileFolder();
    if (profile.isEmpty()) {
        record.Outcome = QStringLiteral("no profile folder");
        return TOfficeResult::Error(TOfficeStatus::Failed, record.Outcome);
    }

    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--nologo"), QStringLiteral("--nodefault"),
                          QStringLiteral("--nolockcheck"),
                          QStringLiteral("-env:UserInstallation=") + ProfileUrl(profile)};
    if (!run.InputFilter.isEmpty())
        arguments << QStringLiteral("--infilter=") + run.InputFilter;
    arguments << QStringLiteral("--convert-to") << run.TargetFormat << QStringLiteral("--outdir")
              << run.OutputFolder << run.Source;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing of the user's own office settings is read or written.
    environment.insert(QStringLiteral("HOME"), profile);
    environment.insert(QStringLiteral("TMPDIR"), run.OutputFolder);
    environment.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
    for (const QString &setting : extraEnvironment)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    // What it writes goes to a file: a full pipe nobody reads would stop it.
    const QString log = QDir(run.OutputFolder).filePath(QStringLiteral("soffice.log"));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(log);
    // Its own process group: the wrapper script, the splash and soffice.bin die together.
    // The fence's launcher becomes soffice in the same process, so the group is the same
    // whether the run is fenced or not.
    process.setChildProcessModifier([] { ::setsid(); });
    record.Started = QDateTime::currentDateTime();
    if (fenced)
        process.start(m_fence.Launcher(), m_fence.Arguments(m_program, arguments));
    else
        process.start(m_program, arguments);
    if (!process.waitForStarted(10000)) {
        record.Ended = QDateTime::currentDateTime();
        record.Outcome = QStringLiteral("did not start: ") + process.errorString();
        return TOfficeResult::Error(TOfficeStatus::Failed, process.errorString());
    }
    const qint64 group = process.processId();

    TOfficeProgress progress(group, {run.OutputFolder, profile + QStringLiteral("/user")}, log);
    QElapsedTimer sinceLook;
    sinceLook.start();
    while (!process.waitForFinished(PollMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        const bool stop = cancel.ShouldStop();
        if (!stop && sinceLook.elapsed() >= ProgressLookMs) {
            sinceLook.start();
            stalled = progress.StalledFor(m_stallMs);
        }
        if (stop || stalled) {
            ProcessGroup::Kill(process, group);
            AwaitGroupEnd(group);
            RemoveLeftovers(profile);
            // A killed soffice may leave its profile locked or half written.
            DropProfile();
            record.Ended = QDateTime::currentDateTime();
            record.CpuMs = progress.CpuMs();
            // clang-format off
            const TOfficeStatus status = stalled ? TOfficeStatus::Stalled
                                         : cancel.Cancelled() ? TOfficeStatus::Cancelled
                                                              : TOfficeStatus::TimedOut;
            record.Outcome = stalled ? QStringLiteral("stalled: no CPU time and no output for %1 s").arg(m_stallMs / 1000)
                             : status == TOfficeStatus::Cancelled ? QStringLiteral("cancelled")
                                                                  : QStringLiteral("stopped at its time limit");
            // clang-format on
            return TOfficeResult::Error(status, OutputTail(log));
        }
    }
    AwaitGroupEnd(group);
    RemoveLeftovers(profile);
    record.Ended = QDateTime::currentDateTime();
    record.CpuMs = progress.CpuMs();
    const QString tail = OutputTail(log);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        DropProfile();
        record.Outcome = QStringLiteral("failed with status %1").arg(process.exitCode());
        return TOfficeResult::Error(TOfficeStatus::Failed, tail);
    }
    if (MadeFile(run).isEmpty()) {
        record.Outcome = QStringLiteral("ended without output");
        return TOfficeResult::Error(TOfficeStatus::Failed, tail);
    }
    record.Outcome = QStringLiteral("done");
    return TOfficeResult::Success();
}
