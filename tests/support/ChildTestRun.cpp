/*
 * Starts the running test executable again with a filter for one test, and picks values out of
 * what that child printed.
 */
#include "ChildTestRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

QByteArray TChildTestRun::Value(const QByteArray &key) const
{
    const QByteArray prefix = key + ": ";
    // The first matching line wins. The prefix includes the colon and space, so "Peak" does not
    // match a line "PeakBytes: 5".
    for (const QByteArray &line : Output.split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    return {};
}

TChildTestRun RunChildTest(const QString &test, const QString &variable, const QString &value)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, value);
    // Inserted after the caller's variable, so it also overrides an inherited platform setting.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    TChildTestRun result;
    result.Finished = run.waitForFinished(300000);
    if (!result.Finished)
        run.kill();
    result.ExitCode = run.exitCode();
    result.Output = run.readAll();
    return result;
}
