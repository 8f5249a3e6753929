// Region files of a clock and a dial, each weighed against the same file made by a plain
// pass (bench/support/BenchPlainClockFiles) from the same settings, in the same run, so
// that the ratio, not the machine, is what is read.
#include "BenchMain.h"
#include "BenchPlainClockFiles.h"
#include "BenchSameFile.h"
#include "BenchTiming.h"
#include "clock/uClockMatrix.h"
#include "clock/uDialMatrix.h"
#include "regionfiles/uClockACFBinaryFile.h"
#include "regionfiles/uDialACFBinaryFile.h"
#include "regions/uTimerRegionInfo.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int Planes = 3;
constexpr int Turns = 20;

TMatrixContext Context()
{
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    return context;
}

template <class Region>
void Place(Region &region, int width, int height)
{
    region.BaseInfo().SetX(0);
    region.BaseInfo().SetY(0);
    region.BaseInfo().SetWidth(width);
    region.BaseInfo().SetHeight(height);
    TRegionFont font = region.Font();
    font.Size = 24;
    region.SetFont(font);
}

// The settings of a region as the plain pass takes them.
TPlainRegion PlainRegion(const TTimerRegionInfo &region)
{
    TPlainRegion plain;
    plain.X = region.GetX();
    plain.Y = region.GetY();
    plain.Width = region.GetWidth();
    plain.Height = region.GetHeight();
    plain.Face = region.Font().Name;
    plain.PointSize = region.Font().Size;
    plain.TimeOffset = {static_cast<std::uint8_t>(region.TimeDeltAhead() ? 1 : 0),
                        static_cast<std::uint8_t>(region.TimeDeltHours()),
                        static_cast<std::uint8_t>(region.TimeDeltMinutes()),
                        static_cast<std::uint8_t>(region.TimeDeltSeconds())};
    plain.BorderSpeed = region.GetFlashBorder().Speed();
    return plain;
}

TPlainPen PlainPen(const TWatchPen &pen) { return {pen.Width, pen.Color}; }

// Times the project's pass, then weighs it against the plain one taking turns, in CPU time
// of every thread (the project packs on the thread pool, the plain pass on one thread) and
// in wall time; skipped, naming the first differing byte, when the two files differ.
void Measure(benchmark::State &state, const std::function<QByteArray()> &project,
             const std::function<QByteArray()> &plain)
{
    if (!SameFile(state, project(), plain()))
        return;
    const auto pass = [&] { benchmark::DoNotOptimize(project().data()); };
    for (auto _ : state)
        pass();
    ReportCpuAndWallRatios(
        state, "vs_plain_pass", pass, [&] { benchmark::DoNotOptimize(plain().data()); }, Turns);
}

void ClockFile(benchmark::State &state)
{
    TClockRegionInfo clock(128, 1024);
    Place(clock, 1024, 128);
    clock.SetDateColor(0x00FF00);
    clock.SetWeekColor(0x00FFFF);
    const QDateTime moment(QDate(2026, 3, 5), QTime(12, 30, 45));
    ClockMatrix builder;
    builder.SetParameters(Context());
    TPlainClock plain;
    plain.Region = PlainRegion(clock);
    plain.DateColour = clock.DateColor();
    plain.WeekColour = clock.WeekColor();
    plain.TimeColour = clock.TimeColor();
    plain.Moment = moment;
    Measure(
        state, [&] { return ClockACFBinaryFile(*builder.MakeClock(clock, Planes, moment)).ToBytes(); },
        [&] { return PlainClockFile(plain, Planes); });
}

void DialFile(benchmark::State &state)
{
    TWatchRegionInfo dial(256, 256);
    Place(dial, 256, 256);
    dial.SetText(QStringLiteral("北京时间"));
    dial.SetEnabledText(true);
    dial.SetMinuteTick({1, 0x00FF00});
    DialMatrix builder;
    builder.SetParameters(Context());
    TPlainDial plain;
    plain.Region = PlainRegion(dial);
    plain.Label = dial.EnabledText() ? dial.Text() : QString();
    plain.LabelColour = dial.Font().Color;
    plain.HourTick = PlainPen(dial.HourTick());
    plain.Tick369 = PlainPen(dial.Tick369());
    plain.MinuteTick = PlainPen(dial.MinuteTick());
    plain.HourHand = PlainPen(dial.HourHand());
    plain.MinuteHand = PlainPen(dial.MinuteHand());
    plain.SecondHandColour = dial.SecondHand().Color;
    Measure(
        state, [&] { return DialACFBinaryFile(*builder.MakeDial(dial, Planes)).ToBytes(); },
        [&] { return PlainDialFile(plain, Planes); });
}

BENCHMARK(ClockFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(DialFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
