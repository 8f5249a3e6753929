// Saving and opening a large project (20 screens x 20 programs x 10 regions) against plain
// keyed inserts and reads of the same number of rows, in the same run. The ratio tells what
// the model's own work costs on top of the database.
#include "BenchMain.h"
#include "BenchTiming.h"
#include "uDm.h"
#include "uLedFactory.h"
#include "uProjectHandler.h"
#include "regions/uRegionFactory.h"
#include "regions/uTextRegionInfo.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int Screens = 20;
constexpr int ProgramsPerScreen = 20;
constexpr int RegionsPerProgram = 10;

void MakeProject(TLedFactoryList &screens)
{
    for (int s = 0; s < Screens; ++s) {
        auto screen = std::make_unique<TLedFactory>();
        screen->MonitorInfo().SetName(QStringLiteral("屏幕%1").arg(s));
        TLedFactory &ref = *screen;
        screens.Add(std::move(screen));
        for (int p = 0; p < ProgramsPerScreen; ++p) {
            std::unique_ptr<TProgramInfo> program = ref.NewProgram();
            program->SetName(QStringLiteral("节目%1").arg(p));
            for (int r = 0; r < RegionsPerProgram; ++r) {
                // Every kind but pictures, whose rows depend on their items.
                const int kind = r % 6 == 1 ? 0 : r % 7;
                auto region = TRegionFactory::Create(kind, 128, 1024);
                region->BaseInfo().SetWidth(64);
                region->BaseInfo().SetHeight(32);
                region->BaseInfo().SetX(r * 64);
                program->Regions().Add(std::move(region));
            }
            ref.Programs().Add(std::move(program));
        }
    }
}

int CountAllRows(const Tdm &db)
{
    int total = 0;
    TSqlStatement tables = db.Prepare(QStringLiteral("select name from sqlite_master where type = 'table'"));
    while (tables.Step()) {
        TSqlStatement count = db.Prepare(QStringLiteral("select count(*) from [%1]").arg(tables.Text(0)));
        count.Step();
        total += count.Int(0);
    }
    return total;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Plain reference: the same number of rows inserted into one table of a keyed project file
// with one prepared statement in one transaction, then read back column by column.
double PlainRows(const QString &file, int rows)
{
    const auto start = std::chrono::steady_clock::now();
    {
        Tdm db;
        db.OpenDatabaseFile(file);
        TSqlTransaction transaction(db.Connection());
        TSqlStatement insert = db.Prepare(
            QStringLiteral("insert into RegionBaseInfo (ID, Name, X, Y, Width, Height) values (?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= rows; ++i) {
            insert.BindAll({SqlInt(i), SqlText(QStringLiteral("区域")), SqlInt(i % 1024), SqlInt(0), SqlInt(64), SqlInt(32)});
            insert.Execute();
            insert.Reset();
        }
        transaction.Commit();
    }
    Tdm db;
    db.OpenDatabaseFile(file);
    TSqlStatement select = db.Prepare(QStringLiteral("select ID, Name, X, Y, Width, Height from RegionBaseInfo"));
    qint64 sum = 0;
    while (select.Step())
        sum += select.Int(0) + select.Text(1).size() + select.Int(2) + select.Int(3) + select.Int(4) + select.Int(5);
    benchmark::DoNotOptimize(sum);
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_ProjectSaveOpenVsPlainRows(benchmark::State &state)
{
    TLedFactoryList project;
    MakeProject(project);
    double projectSeconds = 0, saveSeconds = 0, plainSeconds = 0;
    int rows = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto start = std::chrono::steady_clock::now();
        Tdm db;
        TProjectHandler::Instance().Save(db, project, dir.filePath(QStringLiteral("big.qdp")));
        const auto saved = std::chrono::steady_clock::now();
        Tdm reader;
        TLedFactoryList opened;
        TProjectHandler::Instance().Load(reader, opened, dir.filePath(QStringLiteral("big.qdp")));
        const auto end = std::chrono::steady_clock::now();
        projectSeconds += Seconds(end - start);
        saveSeconds += Seconds(saved - start);
        rows = CountAllRows(reader);
        plainSeconds += PlainRows(dir.filePath(QStringLiteral("plain.qdp")), rows);
    }
    state.counters["rows"] = rows;
    state.counters["project_s"] = projectSeconds / double(state.iterations());
    state.counters["save_s"] = saveSeconds / double(state.iterations());
    state.counters["plain_s"] = plainSeconds / double(state.iterations());
    ReportRatio(state, "vs_plain_rows", projectSeconds / plainSeconds);
}
BENCHMARK(BM_ProjectSaveOpenVsPlainRows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
