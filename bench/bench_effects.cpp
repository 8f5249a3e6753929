// Building the card data of the dynamic effects, each next to a reference measured in the
// same run, so the ratio, not the machine, is what is read: the same file made by a plain
// program, for an animated background from the same random seed, for a text effect from
// the same region. Weighed in CPU time of every thread (the project may pack on the thread
// pool, the plain program runs on one), wall time beside.
#include "BenchMain.h"
#include "BenchPlainBackgrounds.h"
#include "BenchPlainTextEffects.h"
#include "BenchSameFile.h"
#include "BenchTiming.h"
#include "dynamic/uDynamicBackgroundMatrix.h"
#include "dynamic/uDynamicTextMatrix.h"
#include "effects/background/uDynamicBackgroundEffectBase.h"
#include "effects/uEffectsManager.h"
#include "regionfiles/uACFBinaryFile.h"
#include "uCardSnapshot.h"
#include "regions/uFlashTextRegionInfo.h"
#include "led/uLedColor.h"
#include "content/uPCFBinaryFile.h"
#include "regionfiles/uBCFBinaryFile.h"
#include "uProgramInfo.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Width = 1024;
constexpr int Height = 128;
const QString Text = QStringLiteral("欢迎光临本店 Welcome 新品上市 SALE 50%");

// Both sides draw their random numbers from this seed.
constexpr std::uint64_t Seed = 20261217;

// The background matrix's own steps, the effect seeded before it builds its lists.
class TSeededBackgroundMatrix : public DynamicBackgroundMatrix
{
public:
    QByteArray File(const TProgramInfo &program, const TLedRect &area, int planeCount)
    {
        auto info = std::make_unique<DynamicBinaryMatrixInfo>();
        info->Name = program.Name();
        info->Speed = program.DynamicBackgroundSpeed();
        TakeEffect(*info, BuildEffect(program.Name(), [&]() -> std::unique_ptr<DynamicEffect> {
            auto effect = EffectsManager::Instance().CreateBackgroundEffect(program, area);
            effect->Random().Seed(Seed);
            effect->MakeBinary();
            return effect;
        }),
                   planeCount);
        info->BodySize = BCFBinaryFile::BodySizeOf(*info);
        return BCFBinaryFile(*info).ToBytes();
    }
};

void Background(benchmark::State &state, int style)
{
    TProgramInfo program(Height, Width);
    program.SetDynamicBackgroundStyle(style);
    TSeededBackgroundMatrix matrix;
    matrix.SetParameters({});
    const TLedRect area = TLedRect::Create(0, 0, Width, Height);
    const auto made = [&] { return matrix.File(program, area, 1); };
    const auto plain = [&] {
        return PlainBackgroundFile(style, Width, Height, program.DynamicBackgroundSpeed(), Seed, 1);
    };
    const QByteArray file = made();
    if (!SameFile(state, file, plain()))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(made().data());
    state.counters["bytes"] = static_cast<double>(file.size());
    ReportCpuAndWallRatios(
        state, "vs_plain_pass", [&] { benchmark::DoNotOptimize(made().data()); },
        [&] { benchmark::DoNotOptimize(plain().data()); }, 25);
}

// The region as the plain reference takes it (its flash border is off).
TPlainFlashText PlainInputs(const TFlashTextRegionInfo &region)
{
    TPlainFlashText plain;
    plain.X = region.GetX();
    plain.Y = region.GetY();
    plain.Width = region.GetWidth();
    plain.Height = region.GetHeight();
    plain.Face = region.Font().Name;
    plain.PointSize = region.Font().Size;
    plain.Bold = region.Font().Bold;
    plain.Underline = region.Font().Underline;
    plain.Color = TLedColor::Create(region.Font().Color).GetArgb();
    plain.Text = region.Text();
    plain.Style = region.DisplayInfo().Style();
    plain.Speed = region.DisplayInfo().GetSpeed();
    plain.StayFifths = 5 * region.DisplayInfo().GetDelay();
    plain.BorderSpeed = region.GetFlashBorder().Speed();
    return plain;
}

void FlashText(benchmark::State &state, int style)
{
    TFlashTextRegionInfo region(Height, Width);
    region.SetBoundingRect(QRect(0, 0, Width, Height));
    region.BaseInfo().SetWidth(Width);
    region.BaseInfo().SetHeight(Height);
    region.BaseInfo().SetX(0);
    region.BaseInfo().SetY(0);
    region.SetText(Text.left(25));
    TRegionFont font = region.Font();
    font.Size = 24;
    region.SetFont(font);
    region.DisplayInfo().SetStyle(style);
    TProgramInfo program(Height, Width);
    DynamicTextMatrix matrix;
    matrix.SetParameters({});
    QByteArray file;
    const auto pass = [&] {
        auto info = matrix.Make(TRegionSubject(region, program), 1, {});
        file = DynamicTextACFBinaryFile(dynamic_cast<DynamicBinaryMatrixInfo &>(*info)).ToBytes();
        benchmark::DoNotOptimize(file.data());
    };
    for (auto _ : state)
        pass();
    state.counters["bytes"] = static_cast<double>(file.size());
    // The same file made plainly: glyphs drawn with the same Qt calls, the effect's
    // pictures made directly, the records written straight into the bytes.
    const TPlainFlashText plain = PlainInputs(region);
    QByteArray plainFile;
    const auto reference = [&] {
        plainFile = PlainFlashTextFile(plain);
        benchmark::DoNotOptimize(plainFile.data());
    };
    reference();
    if (!SameFile(state, file, plainFile))
        return;
    ReportCpuAndWallRatios(state, "vs_plain_pass", pass, reference, 30);
}

} // namespace

BENCHMARK_CAPTURE(Background, Cirque, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, FivePointedStar, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Babysbreath, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Snow, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Arrow, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, SideswaySlipLine, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, FaceToFaceSlipLine, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Diamond, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Block, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, Circle, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, CrewelScan, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Background, SingleScan, 11)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, HeartBeat, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Waltz, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Excursion, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, RadioWave, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, FlashBulb, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Spring, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, RollOver, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FlashText, Domino, 7)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
