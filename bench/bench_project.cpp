// Opening large projects (screens x 20 programs x 10 regions) against a plain read of the
// same file's rows through the SQLite C API with the project's key, in the same run, in CPU
// time (counter "vs_plain_read"; the first open of a fresh process "first_vs_plain_read");
// the heap the opened project holds against the bytes of its rows ("heap_per_row_byte"); and
// saving against plain keyed inserts of as many rows.
#include "BenchMain.h"
#include "BenchTiming.h"
#include "uDm.h"
#include "uLedFactory.h"
#include "uProjectHandler.h"
#include "regions/uRegionFactory.h"
#include "sql/uSqlPageKeys.h"
#include "sql/uSqliteApi.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int ProgramsPerScreen = 20;
constexpr int RegionsPerProgram = 10;

void MakeProject(TLedFactoryList &screens, int count)
{
    for (int s = 0; s < count; ++s) {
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
                TRegionBaseInfo base;
                base.AssignName(QStringLiteral("区域%1").arg(r + 1));
                base.SetX(r * 64);
                base.SetWidth(64);
                base.SetHeight(32);
                program->Regions().Add(TRegionFactory::Create(kind, 128, 1024, &base));
            }
            ref.Programs().Add(std::move(program));
        }
    }
}

// One project file per size, made once in the run.
const QString &ProjectFile(int screens)
{
    static QTemporaryDir folder;
    static QHash<int, QString> files;
    if (!files.contains(screens)) {
        TLedFactoryList project;
        MakeProject(project, screens);
        const QString path = folder.filePath(QStringLiteral("large-%1.qdp").arg(screens));
        Tdm db;
        TProjectHandler::Instance().Save(db, project, path);
        files.insert(screens, path);
    }
    return files[screens];
}

struct TPlainRead
{
    qint64 Rows = 0;
    qint64 Bytes = 0; // 8 for each number, the length of each text or blob
};

sqlite3 *OpenWithKey(const QString &file, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}

// Every row of every table of the file, every column of each row copied out (texts and
// blobs into one buffer that keeps its room), through the C API.
TPlainRead PlainRead(const QString &file, const QByteArray &key)
{
    TPlainRead read;
    std::string copied;
    sqlite3 *db = OpenWithKey(file, key);
    std::vector<std::string> tables;
    sqlite3_stmt *names = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &names, nullptr);
    while (sqlite3_step(names) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    for (const std::string &table : tables) {
        sqlite3_stmt *rows = nullptr;
        sqlite3_prepare_v2(db, ("select * from [" + table + "]").c_str(), -1, &rows, nullptr);
        const int columns = sqlite3_column_count(rows);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            ++read.Rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(rows, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(rows, c));
                    read.Bytes += 8;
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(rows, c));
                    read.Bytes += 8;
                    break;
                case SQLITE_TEXT:
                    copied.assign(reinterpret_cast<const char *>(sqlite3_column_text(rows, c)),
                                  std::size_t(sqlite3_column_bytes(rows, c)));
                    benchmark::DoNotOptimize(copied.data());
                    read.Bytes += qint64(copied.size());
                    break;
                case SQLITE_BLOB: {
                    const auto *blob = static_cast<const char *>(sqlite3_column_blob(rows, c));
                    copied.assign(blob ? blob : "", std::size_t(sqlite3_column_bytes(rows, c)));
                    benchmark::DoNotOptimize(copied.data());
                    read.Bytes += qint64(copied.size());
                    break;
                }
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return read;
}

// Chunks in use in the arenas and the large blocks malloc maps on their own: a project's
// big arrays live in the latter.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct THeldHeap
{
    double All = 0;    // what the open holds
    double Sqlite = 0; // of it, the database's own: page cache and statements
};

// The heap a project opened from File holds, its database open as after every open.
THeldHeap HeldHeap(const QString &file)
{
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    const sqlite3_int64 sqliteBefore = sqlite3_memory_used();
    Tdm db;
    TLedFactoryList held;
    TProjectHandler::Instance().Load(db, held, file);
    return {double(HeapInUse()) - double(before), double(sqlite3_memory_used() - sqliteBefore)};
}

// Pages the process has faulted in so far (first touches of fresh memory among them).
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Told by this variable, the program opens that file once as its first work and prints the
// open's CPU seconds and page faults, instead of running the benchmarks; with the second set
// to "read", it reads the file the plain way instead, deriving its key first (the open does
// too: a fresh process has no key at hand).
constexpr const char *FirstOpenVariable = "PAVIX_BENCH_FIRST_OPEN";
constexpr const char *FirstWorkVariable = "PAVIX_BENCH_FIRST_WORK";

void OpenOnce(const QString &file)
{
    Tdm db;
    TLedFactoryList opened;
    TProjectHandler::Instance().Load(db, opened, file);
    benchmark::DoNotOptimize(opened.Count());
}

struct TFirstOpen
{
    double Seconds = 0;
    double Faults = 0;
};

TFirstOpen FirstInFreshProcess(const QString &file, const QString &work)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(FirstOpenVariable), file);
    environment.insert(QString::fromLatin1(FirstWorkVariable), work);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    TFirstOpen first;
    if (!child.waitForFinished(600'000) || child.exitCode() != 0)
        return first;
    const QList<QByteArray> words = child.readAllStandardOutput().simplified().split(' ');
    if (words.size() == 2) {
        first.Seconds = words[0].toDouble();
        first.Faults = words[1].toDouble();
    }
    return first;
}

void BM_OpenVsPlainRead(benchmark::State &state)
{
    const int screens = int(state.range(0));
    const QString &file = ProjectFile(screens);
    // The key as the project applies it: derived from the passphrase once per file salt.
    const QByteArray key =
        TSqlPageKeys::RawKey(TDmSettings::Current().projectKey.toUtf8(), TSqlPageKeys::SaltOfFile(file));
    // Each open on a database of its own, as a program's first open is: the same Tdm would
    // keep the file open and skip its checks.
    const auto open = [&] { OpenOnce(file); };
    // The first open of a fresh process, as a program's first: it grows the heap that the
    // later opens reuse and derives the file's key. Each in a process of its own (this
    // program again, told to open the file once), the median of three, taking turns with as
    // many fresh processes that read it the plain way; CPU time, so that a busy machine's
    // waits count for neither side.
    std::vector<TFirstOpen> firsts, firstReads;
    for (auto _ : state)
        for (int run = 0; run < 3; ++run) {
            firsts.push_back(FirstInFreshProcess(file, QStringLiteral("open")));
            firstReads.push_back(FirstInFreshProcess(file, QStringLiteral("read")));
        }
    const auto failed = [](const TFirstOpen &f) { return f.Seconds <= 0; };
    if (std::any_of(firsts.begin(), firsts.end(), failed) || std::any_of(firstReads.begin(), firstReads.end(), failed)) {
        state.SkipWithError("a fresh process did not report its first open or read");
        return;
    }
    const auto median = [](std::vector<TFirstOpen> &runs) {
        std::sort(runs.begin(), runs.end(), [](const TFirstOpen &a, const TFirstOpen &b) { return a.Seconds < b.Seconds; });
        return runs[runs.size() / 2];
    };
    const TFirstOpen first = median(firsts);
    const TFirstOpen firstRead = median(firstReads);
    const double firstSeconds = first.Seconds;
    state.counters["first_open_faults"] = first.Faults;
    state.counters["first_read_faults"] = firstRead.Faults;
    state.counters["first_open_s_fastest"] = firsts.front().Seconds;
    state.counters["first_open_s_slowest"] = firsts.back().Seconds;
    state.counters["first_read_s"] = firstRead.Seconds;
    TPlainRead plain;
    const auto read = [&] { plain = PlainRead(file, key); };
    // The two taking turns, so that a change of the machine's load slows both alike.
    double openSeconds = 1e30;
    double readSeconds = 1e30;
    for (int turn = 0; turn < 3; ++turn) {
        openSeconds = std::min(openSeconds, BestCpuSeconds(open, 1));
        readSeconds = std::min(readSeconds, BestCpuSeconds(read, 1));
    }
    state.counters["first_open_s"] = firstSeconds;
    state.counters["open_s"] = openSeconds;
    state.counters["plain_s"] = readSeconds;
    ReportRatio(state, "vs_plain_read", openSeconds / readSeconds, 2);
    // Against the fastest later plain read (warm, its key at hand) and against the plain read
    // of a fresh process.
    ReportRatio(state, "first_vs_plain_read", firstSeconds / readSeconds, 2);
    ReportRatio(state, "first_vs_first_plain_read", firstSeconds / firstRead.Seconds, 2);

    const THeldHeap held = HeldHeap(file);
    const double heap = held.All;
    state.counters["rows"] = double(plain.Rows);
    state.counters["row_bytes"] = double(plain.Bytes);
    state.counters["heap_bytes"] = heap;
    state.counters["heap_sqlite_bytes"] = held.Sqlite;
    ReportRatio(state, "heap_per_row_byte", heap / double(plain.Bytes), 2);
}
BENCHMARK(BM_OpenVsPlainRead)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// What one opened object costs: the heap and the row bytes of projects that differ in the
// count of one kind of object only, the difference divided by that count, without what the
// database itself holds (its page cache grows with the file up to its limit). Counters per
// region kind ("text_B", "text_rows_B" ...), per program and per screen.
struct TUniformProject
{
    int Screens = 1;
    int Programs = 1;
    int Regions = 0;
    int Kind = 0;
};

QString WriteUniformProject(const QTemporaryDir &folder, const TUniformProject &shape)
{
    TLedFactoryList project;
    for (int s = 0; s < shape.Screens; ++s) {
        auto screen = std::make_unique<TLedFactory>();
        screen->MonitorInfo().SetName(QStringLiteral("屏幕%1").arg(s));
        for (int p = 0; p < shape.Programs; ++p) {
            std::unique_ptr<TProgramInfo> program = screen->NewProgram();
            program->SetName(QStringLiteral("节目%1").arg(p));
            for (int r = 0; r < shape.Regions; ++r) {
                TRegionBaseInfo base;
                base.AssignName(QStringLiteral("区域%1").arg(r + 1));
                base.SetWidth(64);
                base.SetHeight(32);
                program->Regions().Add(TRegionFactory::Create(shape.Kind, 128, 1024, &base));
            }
            screen->Programs().Add(std::move(program));
        }
        project.Add(std::move(screen));
    }
    QString path = folder.filePath(QStringLiteral("u-%1-%2-%3-%4.qdp")
                                       .arg(shape.Screens)
                                       .arg(shape.Programs)
                                       .arg(shape.Regions)
                                       .arg(shape.Kind));
    Tdm db;
    TProjectHandler::Instance().Save(db, project, path);
    return path;
}

struct TObjectCost
{
    double Heap = 0;
    double RowBytes = 0;
};

TObjectCost CostPerObject(const TUniformProject &few, const TUniformProject &many, int added)
{
    QTemporaryDir folder;
    const auto held = [&](const TUniformProject &shape) {
        const QString file = WriteUniformProject(folder, shape);
        const QByteArray key =
            TSqlPageKeys::RawKey(TDmSettings::Current().projectKey.toUtf8(), TSqlPageKeys::SaltOfFile(file));
        const THeldHeap heap = HeldHeap(file);
        return TObjectCost{heap.All - heap.Sqlite, double(PlainRead(file, key).Bytes)};
    };
    const TObjectCost a = held(few);
    const TObjectCost b = held(many);
    return {(b.Heap - a.Heap) / added, (b.RowBytes - a.RowBytes) / added};
}

void BM_OpenedBytesPerObject(benchmark::State &state)
{
    constexpr int Count = 2000;
    static const char *const kinds[] = {"text", "picture", "clock", "watch", "flash", "timing", "temp"};
    const auto report = [&](const std::string &name, const TObjectCost &cost) {
        state.counters[name + "_B"] = cost.Heap;
        state.counters[name + "_rows_B"] = cost.RowBytes;
    };
    for (auto _ : state) {
        for (int kind = 0; kind < 7; ++kind)
            report(kinds[kind], CostPerObject({1, 1, 0, kind}, {1, 1, Count, kind}, Count));
        report("program", CostPerObject({1, 1, 0, 0}, {1, Count + 1, 0, 0}, Count));
        report("screen", CostPerObject({1, 0, 0, 0}, {Count / 10 + 1, 0, 0, 0}, Count / 10));
    }
}
BENCHMARK(BM_OpenedBytesPerObject)->Unit(benchmark::kMillisecond)->Iterations(1);

// Saving: the same number of rows inserted into one table of a keyed file with one
// prepared statement in one transaction.
void BM_SaveVsPlainInserts(benchmark::State &state)
{
    TLedFactoryList project;
    MakeProject(project, int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.qdp"));
    const auto save = [&] {
        Tdm db;
        TProjectHandler::Instance().Save(db, project, file);
    };
    for (auto _ : state)
        save();
    const qint64 rows = PlainRead(file, TSqlPageKeys::RawKey(TDmSettings::Current().projectKey.toUtf8(),
                                                             TSqlPageKeys::SaltOfFile(file)))
                            .Rows;
    const auto inserts = [&] {
        const QString plain = dir.filePath(QStringLiteral("plain.qdp"));
        QFile::remove(plain);
        Tdm db;
        db.OpenDatabaseFile(plain);
        TSqlTransaction transaction(db.Connection());
        TSqlStatement insert = db.Prepare(
            QStringLiteral("insert into RegionBaseInfo (ID, Name, X, Y, Width, Height) values (?, ?, ?, ?, ?, ?)"));
        for (qint64 i = 1; i <= rows; ++i) {
            insert.BindAll({SqlInt(int(i)), SqlText(QStringLiteral("区域")), SqlInt(int(i % 1024)), SqlInt(0),
                            SqlInt(64), SqlInt(32)});
            insert.Execute();
            insert.Reset();
        }
        transaction.Commit();
    };
    state.counters["rows"] = double(rows);
    ReportRatio(state, "vs_plain_inserts", BestSeconds(save, 2) / BestSeconds(inserts, 2));
}
BENCHMARK(BM_SaveVsPlainInserts)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The child's part: set up as every benchmark program is, then the one open or read.
int FirstOpenOfThisProcess(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    TLedFonts::InstallSubstitutes();
    RegisterRegionRenderers();
    const QString file = qEnvironmentVariable(FirstOpenVariable);
    const bool plain = qEnvironmentVariable(FirstWorkVariable) == QStringLiteral("read");
    const auto read = [&] {
        const QByteArray key =
            TSqlPageKeys::RawKey(TDmSettings::Current().projectKey.toUtf8(), TSqlPageKeys::SaltOfFile(file));
        benchmark::DoNotOptimize(PlainRead(file, key).Rows);
    };
    const long faults = MinorFaults();
    const double seconds = plain ? BestCpuSeconds(read, 1) : BestCpuSeconds([&] { OpenOnce(file); }, 1);
    std::printf("%.9f %ld\n", seconds, MinorFaults() - faults);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(FirstOpenVariable))
        return FirstOpenOfThisProcess(argc, argv);
    return RunBenchmarks(argc, argv);
}
