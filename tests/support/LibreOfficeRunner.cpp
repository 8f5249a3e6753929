/*
 * Converts one document per call with a soffice process of its own, run against a throwaway
 * profile folder. A call first waits for a turn in the slots that TOfficeQueue hands out, so the
 * time limit starts counting only once the process is started. When the wait fails, the process
 * group is killed. Either way the run's times and outcome go to the slots before the path is
 * returned.
 */
#include "LibreOfficeRunner.h"

#include "office/OfficeSlots.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <unistd.h>

QString TLibreOfficeRunner::Executable()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString TLibreOfficeRunner::Convert(const QString &input, const QString &outputFolder, const QString &format,
                                    std::chrono::milliseconds timeout)
{
    const QString program = Executable();
    QTemporaryDir profile;
    // Checked before a slot is taken, so a call that cannot run neither waits nor leaves a record.
    if (program.isEmpty() || !profile.isValid())
        return {};
    TOfficeRunRecord record;
    record.Document = QFileInfo(input).fileName();
    record.Format = format;
    record.Queued = QDateTime::currentDateTime();
    // The time limit is for the conversion, not for a wait behind other tests' runs.
    const TOfficeCancel never(std::chrono::hours(24));
    const std::shared_ptr<TOfficeSlots> slots = TOfficeQueue::Slots();
    // Held in a local until the function returns, so the turn outlasts both the process and its
    // record.
    const std::shared_ptr<void> turn = slots->Take(never);
    record.WaitedMs = record.Queued.msecsTo(QDateTime::currentDateTime());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each setting is NAME=value, split at the first equals sign: A=b=c sets A to b=c.
    for (const QString &setting : slots->Environment())
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outputFolder, input});
    // Its own process group, so a hung converter goes with all its children.
    process.setChildProcessModifier([] { ::setsid(); });
    record.Started = QDateTime::currentDateTime();
    process.start();
    const bool finished = process.waitForFinished(static_cast<int>(timeout.count()));
    if (!finished) {
        // A negative id addresses the whole group that setsid made. The id is 0 when nothing is
        // running, and kill with 0 would signal the test's own group.
        if (process.processId() > 0)
            ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(5000);
    }
    record.Ended = QDateTime::currentDateTime();
    const QString output = QDir(outputFolder).filePath(QFileInfo(input).completeBaseName() + QLatin1Char('.') + format);
    // Success is judged by a non-empty file, not by the exit code, which appears just in the
    // outcome text.
    const bool made = finished && QFileInfo(output).size() > 0;
    record.Outcome = !finished ? QStringLiteral("stopped at its time limit")
                     : made    ? QStringLiteral("done")
                               : QStringLiteral("ended without output (status %1)").arg(process.exitCode());
    slots->Ran(record);
    return made ? output : QString();
}
