// Opening a large project (screens x 20 programs x 10 regions) into the main window (tree
// built, first program on the canvas) against reading the same file headless, in the same
// run (counter "vs_headless").
#include "BenchMain.h"
#include "BenchMainWindow.h"
#include "BenchSampleProject.h"
#include "BenchTiming.h"

#include "uDm.h"
#include "mainform/uMainForm.h"
#include "mainform/uProjectTree.h"
#include "uProjectHandler.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

constexpr int kPrograms = 20;
constexpr int kRegions = 10;

// Screens x 20 programs x 10 regions of every kind, one file per size.
QString ProjectFile(int count)
{
    static QTemporaryDir folder;
    static QHash<int, QString> files;
    if (files.contains(count))
        return files[count];
    QString path = folder.path() + QStringLiteral("/large-%1.qdp").arg(count);
    WriteSampleProject(path, count, kPrograms, kRegions);
    files.insert(count, path);
    return path;
}

void BM_OpenHeadless(benchmark::State &state)
{
    const QString file = ProjectFile(int(state.range(0)));
    Tdm db;
    for (auto _ : state) {
        TLedFactoryList screens;
        TProjectHandler::Instance().Load(db, screens, file);
        benchmark::DoNotOptimize(screens.Count());
    }
}
BENCHMARK(BM_OpenHeadless)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_OpenIntoMainWindow(benchmark::State &state)
{
    const QString file = ProjectFile(int(state.range(0)));
    Tdm db;
    TBenchMainWindow window;
    TMainForm &form = *window.Form;
    form.SetDataModule(&db);
    form.SetStartFile(file);
    form.resize(1280, 800);
    ShowAndOpen(form);
    const auto pass = [&] {
        form.OpenProject(file);
        QApplication::processEvents(); // the tree and the canvas are painted
        benchmark::DoNotOptimize(form.ProjectTree().View().topLevelItemCount());
    };
    for (auto _ : state)
        pass();
    const auto headless = [&] {
        TLedFactoryList screens;
        TProjectHandler::Instance().Load(db, screens, file);
        benchmark::DoNotOptimize(screens.Count());
    };
    ReportRatio(state, "vs_headless", BestRatioTakingTurns(pass, headless, 5), 1.5);
    form.close();
}
BENCHMARK(BM_OpenIntoMainWindow)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
