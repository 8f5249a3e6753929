/*
 * Pins the rules behind the monitor settings: automatic drive values by width, grey level codes,
 * the valid gamma range, the scan set fallback and change notification. A manually set dot
 * frequency is kept apart from the automatic one, and a flag decides which of them the getter
 * returns.
 */
#include "uMonitorInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorInfo, AutomaticDriveValuesByWidth)
{
    // The pairs sit on both sides of a step: 1024 still gives 1 and 1025 already gives 2, so the
    // upper bounds are inclusive.
    const std::pair<int, int> dots[] = {{1024, 1}, {1025, 2}, {2048, 2}, {3072, 4}, {3073, 6}, {4096, 6}, {4097, 7}};
    for (auto [width, value] : dots)
        EXPECT_EQ(TMonitorInfo::AutoDotFrequency(width), value) << width;
    const std::pair<int, int> blanking[] = {{1024, 20}, {1025, 80}, {3072, 80}, {3073, 100}};
    for (auto [width, value] : blanking)
        EXPECT_EQ(TMonitorInfo::AutoLineBlanking(width), value) << width;

    TMonitorInfo screen;
    EXPECT_EQ(screen.Width(), 1024);
    EXPECT_EQ(screen.Height(), 128);
    EXPECT_EQ(screen.GetDotFrequency(), 1);
    EXPECT_EQ(screen.GetLineBlanking(), 20);
    EXPECT_EQ(screen.Threshold(), 32);
    EXPECT_FLOAT_EQ(screen.GammaReviseValue(), 3.0f);
    EXPECT_EQ(screen.ScanSetIndex(), -1);
    screen.SetDotFrequency(9);
    EXPECT_EQ(screen.GetDotFrequency(), 1) << "the automatic value while the flag is set";
    screen.SetUseAutoDotFrequency(false);
    EXPECT_EQ(screen.GetDotFrequency(), 9);
}

TEST(MonitorInfo, GreyAndGammaConversions)
{
    const std::pair<float, bool> gamma[] = {{0.99f, false}, {1.0f, true}, {4.0f, true}, {4.01f, false}};
    for (auto [value, valid] : gamma)
        EXPECT_EQ(IsValidGammaValue(value), valid) << value;
    // The code is the power of two, 32 being 2 to the 5th. A count without a code, such as 64,
    // gives 0.
    const std::pair<int, int> codes[] = {{32, 5}, {256, 8}, {64, 0}, {0, 0}};
    for (auto [levels, code] : codes)
        EXPECT_EQ(TMonitorInfo::GreyLevelsToCode(levels), code) << levels;
    EXPECT_EQ(TMonitorInfo::GreyCodeToLevels(8), 256);
    TMonitorInfo screen;
    screen.SetGreyLevelCount(256);
    EXPECT_EQ(screen.ColorGrayed(), COLORG_256);
    screen.SetGreyLevelCount(64);
    EXPECT_EQ(screen.ColorGrayed(), COLORG_256);
    EXPECT_EQ(screen.GetGreyLevelCount(), 256);
}

TEST(MonitorInfo, ScanSetIndexFallsBackToTheFirst)
{
    QList<TScanSetInfo> sets;
    for (int i = 0; i < 5; ++i)
        sets << TScanSetInfo(QStringLiteral("S%1").arg(i));
    TMonitorInfo screen;
    int changes = 0;
    screen.SetOnChanged([&](const void *) { ++changes; });
    // 99 is outside the five sets, so index 0 is stored, which differs from the initial -1 and
    // raises one notification. Choosing 0 again raises none.
    screen.SetScanSetIndex(99, sets);
    EXPECT_EQ(screen.ScanSetIndex(), 0);
    EXPECT_EQ(screen.ScanSet().Name, QStringLiteral("S0"));
    screen.SetScanSetIndex(0, sets);
    EXPECT_EQ(changes, 1);
    screen.SetName(screen.Name());
    EXPECT_EQ(changes, 2) << "naming always marks the project";
}

TEST(MonitorInfo, DecodesDateTimeParts)
{
    const TDateTimeParts parts = DecodeDateTimeParts(QDateTime(QDate(2026, 12, 13), QTime(7, 8, 9)));
    // The fourth part is the weekday with Sunday as 0, where Qt's own dayOfWeek gives 7.
    EXPECT_EQ(parts, (TDateTimeParts{2026, 12, 13, 0, 7, 8, 9})) << "13 December 2026 is a Sunday";
}

} // namespace
