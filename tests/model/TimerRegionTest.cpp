/*
 * Checks text and value rules of the countdown, clock and temperature regions without a canvas or
 * a project. Each test builds its own regions, sets modes, formats or offsets and compares the
 * strings or parts they return. Times are passed in as fixed values, so the results do not depend
 * on the machine's clock.
 */
#include "uTempretureRegionInfo.h"
#include "uTimerRegionInfo.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2026, 3, 1), QTime(12, 0, 0));

TEST(TimingRegion, FoldsHiddenUnitsIntoTheNextShown)
{
    struct TCase
    {
        const char *what;
        bool day, hour, minute, second;
        QString expected;
    };
    const QString s = QStringLiteral("秒"), h = QStringLiteral("时");
    // 93784 s is 1 day, 2 h, 3 min and 4 s. Without a day field the day becomes 24 more hours
    // (26), and without minutes the 3 minutes become 180 more seconds (184).
    const TCase cases[] = {
        {"seconds only", false, false, false, true, QStringLiteral("93784\t") + s},
        {"hours and seconds", false, true, false, true, QStringLiteral("26\t") + h + QStringLiteral("\t184\t") + s},
        {"all", true, true, true, true,
         QStringLiteral("01\t天\t02\t时\t03\t分\t04\t秒")},
    };
    for (const TCase &c : cases) {
        TTimingRegionInfo timing(32, 64);
        timing.SetDestDateTime(Now.addSecs(93784));
        timing.SetShowDay(c.day);
        timing.SetShowHour(c.hour);
        timing.SetShowMinute(c.minute);
        timing.SetShowSecond(c.second);
        EXPECT_EQ(timing.GetDisplayText(Now), c.expected) << c.what;
    }
    TTimingRegionInfo passed(32, 64);
    passed.SetDestDateTime(Now.addSecs(-10));
    // For a target 10 s in the past the unset mode gives a zero span, while mode 1 gives the time
    // since then.
    EXPECT_EQ(passed.GetTimeSpan(Now), TTimeSpanParts{});
    passed.SetMode(1);
    EXPECT_EQ(passed.GetTimeSpan(Now), (TTimeSpanParts{0, 0, 0, 10}));
}

TEST(TimerRegion, OffsetIsStoredAsSignedSeconds)
{
    TClockRegionInfo clock(32, 64);
    clock.AssignTimeDelt(-5400);
    EXPECT_FALSE(clock.TimeDeltAhead());
    EXPECT_EQ(clock.TimeDeltHours(), 1);
    EXPECT_EQ(clock.TimeDeltMinutes(), 30);
    EXPECT_EQ(clock.TimeDeltSeconds(), 0);
    EXPECT_EQ(clock.TimeDelt(), -5400);
}

TEST(ClockRegion, FormatsDatesTimesAndWeekDays)
{
    TClockRegionInfo clock(32, 64);
    const QDateTime tuesday(QDate(2026, 3, 3), QTime(9, 5, 7));
    EXPECT_EQ(clock.FormatDate(tuesday), QStringLiteral("2026/03/03"));
    EXPECT_EQ(clock.FormatTime(tuesday), QStringLiteral("09:05:07"));
    clock.SetTimeFormat(QStringLiteral("HH时MM分"));
    EXPECT_EQ(clock.FormatTime(tuesday), QStringLiteral("09时05分"));
    clock.SetWeekFormat(1);
    EXPECT_EQ(clock.FormatWeek(tuesday), QStringLiteral(" Tues."));
    clock.SetWeekFormat(2);
    EXPECT_EQ(clock.FormatWeek(tuesday.addDays(2)), QStringLiteral("Thursday"));
    clock.SetWeekFormat(0);
    EXPECT_EQ(clock.GetWeekNames().join(QLatin1Char(',')), QStringLiteral("日,一,二,三,四,五,六"));
}

TEST(TempretureRegion, SampleTextAndUnits)
{
    TTempretureRegionInfo temp(32, 64);
    temp.SetMode(1);
    temp.SetDelt(-1.5);
    std::array<QString, 2> parts;
    // The sample is 68 before the offset, so -1.5 gives 66.5. The first part holds the number
    // without the tab and unit.
    EXPECT_EQ(temp.GetDisplayText(&parts), QStringLiteral("66.5\t℉"));
    EXPECT_EQ(parts[0], QStringLiteral("66.5"));
    temp.SetMode(2);
    temp.SetDelt(0);
    EXPECT_EQ(temp.GetDisplayText(), QStringLiteral("68.0\t度"));
}

} // namespace
