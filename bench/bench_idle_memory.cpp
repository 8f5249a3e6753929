// What an idle window holds after a project with six 2800 x 2000 pictures was opened, its
// pictures shown at full size and the project closed, over the same process before it
// opened the project (counter "idle_over_never_mb", goal a few MB), and what the closed
// project still held before the window waited ("closed_over_never_mb"), with 1 MB the
// session made while the project was open kept after it. The process's own
// figures (resident size from /proc/self/statm), with the start-up's heap settings.
#include "BenchMain.h"
#include "uDm.h"
#include "uHeapPages.h"
#include "uLedFactory.h"
#include "uProjectHandler.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uRegionFactory.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <vector>

namespace {

constexpr int kPictures = 6;
constexpr double kIdleGoalMB = 4;

double ResidentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

void Idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The pictures as files and a saved project whose picture regions show them.
struct TPictureProject
{
    QTemporaryDir folder;
    QString file;

    TPictureProject()
    {
        TLedFactoryList screens;
        auto screen = std::make_unique<TLedFactory>();
        std::unique_ptr<TProgramInfo> program = screen->NewProgram();
        for (int i = 0; i < kPictures; ++i) {
            QImage picture(2800, 2000, QImage::Format_RGB32);
            picture.fill(qRgb(40 * i, 255 - 40 * i, 128));
            const QString name = folder.filePath(QStringLiteral("picture%1.png").arg(i));
            picture.save(name);
            std::unique_ptr<TRegionInfo> region = TRegionFactory::Create(int(TRegionKind::Picture), 128, 1024);
            static_cast<TPictureRegionInfo &>(*region).AddItem(rtPicture, name, false, false);
            program->Regions().Add(std::move(region));
        }
        screen->Programs().Add(std::move(program));
        screens.Add(std::move(screen));
        file = folder.filePath(QStringLiteral("pictures.qdp"));
        Tdm writer;
        TProjectHandler::Instance().Save(writer, screens, file);
    }
};

void BM_IdleAfterClosedProject(benchmark::State &state)
{
    THeapPages::UseLargePages();
    THeapPages::GiveBackWhenIdle();
    const TPictureProject project;
    double closedOver = 0;
    double idleOver = 0;
    std::vector<std::vector<char>> kept;
    for (auto _ : state) {
        THeapPages::GiveBack();
        const double never = ResidentMB();
        {
            Tdm db;
            TLedFactoryList screens;
            TProjectHandler::Instance().Load(db, screens, project.file);
            std::vector<QImage> shown;
            shown.reserve(kPictures);
            for (int i = 0; i < kPictures; ++i)
                shown.push_back(QImageReader(project.folder.filePath(QStringLiteral("picture%1.png").arg(i))).read());
            benchmark::DoNotOptimize(shown.data());
            // What the session made while the project was open and keeps after it closed
            // (a cache entry, the next undo step); where it lands above the freed pictures,
            // nothing but a give-back hands them back.
            kept.push_back(std::vector<char>(std::size_t{1} << 20, 1));
        }
        closedOver = ResidentMB() - never;
        QElapsedTimer waited;
        waited.start();
        while (ResidentMB() - never > kIdleGoalMB && waited.elapsed() < 10000)
            Idle(50);
        idleOver = ResidentMB() - never;
    }
    state.counters["closed_over_never_mb"] = closedOver;
    state.counters["idle_over_never_mb"] = idleOver;
    state.counters["idle_goal_mb"] = kIdleGoalMB;
}

BENCHMARK(BM_IdleAfterClosedProject)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
