// Start-up: from starting the program to its painted main window, against a bare Qt program
// that shows a QMainWindow (bare/, linked against Qt alone), each a process of its own
// started by this one, in the same run (counter "vs_bare_window"). Pavix starts on a
// project named on its command line, as a user's double click on a project file does.
#include "BenchMain.h"
#include "BenchPaintedWindow.h"
#include "BenchSampleProject.h"
#include "BenchTiming.h"

#include "uProgramEntry.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kChildPavix = "--child-pavix";

// The bare program, built beside this one.
QString BareProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bare_mainwindow"); }

// A project of a few screens, programs and regions, as a user's usually is.
QString WriteProject(const QString &folder)
{
    QString path = folder + QStringLiteral("/start.qdp");
    WriteSampleProject(path, 2, 3, 4);
    return path;
}

// Starts a program as a child and waits for its word that its window is painted; whether it
// came. A child that failed early would otherwise count as a fast start.
bool RunChild(const QString &program, const QStringList &arguments, const QString &home, const QString &runtime)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PAVIX_HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime); // the one-copy lock of its own
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    QByteArray said;
    while (!said.contains("painted") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    child.waitForFinished(30000);
    if (said.contains("painted"))
        return true;
    std::fputs("a child program never showed its painted window\n", stderr);
    return false;
}

void BM_StartToPaintedMainWindow(benchmark::State &state)
{
    QTemporaryDir home;
    QTemporaryDir runtime;
    const QString project = WriteProject(home.path());
    bool painted = true;
    const auto pavix = [&] {
        painted = RunChild(QCoreApplication::applicationFilePath(), {QLatin1String(kChildPavix), project},
                           home.path(), runtime.path())
                  && painted;
    };
    const auto bare = [&] { painted = RunChild(BareProgram(), {}, home.path(), runtime.path()) && painted; };
    for (auto _ : state)
        pavix();
    // The fastest start of each stands.
    const double ratio = BestRatioTakingTurns(pavix, bare, 7);
    if (!painted) {
        state.SkipWithError("a child program never showed its painted window");
        return;
    }
    ReportRatio(state, "vs_bare_window", ratio, 3);
}
BENCHMARK(BM_StartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildPavix) == 0) {
        // The program's own entry, with the project as its first argument.
        qAddPreRoutine(WatchForPaintedWindow);
        argv[1] = argv[0];
        return RunPavix(argc - 1, argv + 1);
    }
    return RunBenchmarks(argc, argv);
}
