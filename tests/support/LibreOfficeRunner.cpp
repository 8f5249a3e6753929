#include "LibreOfficeRunner.h"

#include <QDir>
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
    if (program.isEmpty() || !profile.isValid())
        return {};
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outputFolder, input});
    // Its own process group, so a hung converter goes with all its children.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        if (process.processId() > 0)
            ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(5000);
        return {};
    }
    const QString output = QDir(outputFolder).filePath(QFileInfo(input).completeBaseName() + QLatin1Char('.') + format);
    return QFileInfo(output).size() > 0 ? output : QString();
}
