/*
 * Checks the texts, colours and stored values of the clock, dial, count-down and temperature
 * regions. Most tests set up a region and pass a fixed moment to its formatting methods, so the
 * results do not hang on the real clock; the preview offset test must read that clock and brackets
 * it instead. The count-down target is also saved to a database and read back, both whole and
 * damaged. Labels and default fonts come from the language in force when a region is built, which
 * one test replaces with its own.
 */
#include "DmTestFixture.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "regions/uFlashTextRegionInfo.h"

#include "TestLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
    // 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds (86400 + 7200 + 180 + 4). With
    // only hours and seconds shown, the day joins the hours as 24 + 2 = 26, and the minutes join
    // the seconds as 180 + 4 = 184. Tabs separate numbers from labels, and numbers below ten get a
    // leading zero.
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
    // A target already passed gives zero in the mode a new region has, never a negative span; mode
    // 1 counts the time since the target, here 10 seconds.
    TTimingRegionInfo passed(32, 64);
    passed.SetDestDateTime(Now.addSecs(-10));
    EXPECT_EQ(passed.GetTimeSpan(Now), TTimeSpanParts{});
    passed.SetMode(1);
    EXPECT_EQ(passed.GetTimeSpan(Now), (TTimeSpanParts{0, 0, 0, 10}));
}

TEST(TimerRegion, NewRegionsTakeTheLanguagesDefaultFontAndUnitLabels)
{
    // The language has to be in place before the regions are constructed, and it stays so until
    // this object leaves the test.
    const TTestLanguage language("<Comm><DefaultFontName>黑体</DefaultFontName><DefaultFontSize>14</DefaultFontSize>"
                                 "<TimingDayLabel>d</TimingDayLabel><TimingHourLabel>h</TimingHourLabel>"
                                 "<TimingMinuteLabel>m</TimingMinuteLabel><TimingSecondLabel>s</TimingSecondLabel></Comm>");
    // The regions are temporaries, so each pair keeps its own copy of the font, which outlives
    // them.
    std::vector<std::pair<const char *, TRegionFont>> fonts = {
        {"clock", TClockRegionInfo(32, 64).Font()},
        {"dial", TWatchRegionInfo(32, 64).Font()},
        {"timing", TTimingRegionInfo(32, 64).Font()},
        {"temperature", TTempretureRegionInfo(32, 64).Font()},
        {"flash text", TFlashTextRegionInfo(32, 64).Font()},
    };
    for (const auto &[kind, font] : fonts) {
        EXPECT_EQ(font.Name, QStringLiteral("黑体")) << kind;
        EXPECT_EQ(font.Size, 14) << kind;
        EXPECT_EQ(font.Color, 255u) << kind;
    }
    TTimingRegionInfo timing(32, 64);
    timing.SetDestDateTime(Now.addSecs(93784));
    EXPECT_EQ(timing.GetDisplayText(Now), QStringLiteral("01\td\t02\th\t03\tm\t04\ts"));
}

TEST(TimerRegion, OffsetIsStoredAsSignedSeconds)
{
    TClockRegionInfo clock(32, 64);
    // -5400 seconds is 1 hour 30 minutes behind. The sign goes into the ahead flag and the three
    // fields stay positive; TimeDelt puts them together again.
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
    // MM after the hours means minutes: the result has 05, not the month 03.
    clock.SetTimeFormat(QStringLiteral("HH时MM分"));
    EXPECT_EQ(clock.FormatTime(tuesday), QStringLiteral("09时05分"));
    // The short English form begins with a space, which is part of the expected text.
    clock.SetWeekFormat(1);
    EXPECT_EQ(clock.FormatWeek(tuesday), QStringLiteral(" Tues."));
    clock.SetWeekFormat(2);
    EXPECT_EQ(clock.FormatWeek(tuesday.addDays(2)), QStringLiteral("Thursday"));
    clock.SetWeekFormat(0);
    // The list starts with Sunday, whichever day was formatted before.
    EXPECT_EQ(clock.GetWeekNames().join(QLatin1Char(',')), QStringLiteral("日,一,二,三,四,五,六"));
}

TEST(TempretureRegion, SampleTextAndUnits)
{
    TTempretureRegionInfo temp(32, 64);
    temp.SetMode(1);
    temp.SetDelt(-1.5);
    // The array is optional. When given, it receives the pieces of the text separately, the number
    // first; the later call leaves it out.
    std::array<QString, 2> parts;
    // The offset is added to the sample value: 68.0 - 1.5 = 66.5. With the offset back at 0 the
    // plain 68.0 appears.
    EXPECT_EQ(temp.GetDisplayText(&parts), QStringLiteral("66.5\t℉"));
    EXPECT_EQ(parts[0], QStringLiteral("66.5"));
    temp.SetMode(2);
    temp.SetDelt(0);
    EXPECT_EQ(temp.GetDisplayText(), QStringLiteral("68.0\t度"));
}

// New regions of a kind start from the same colours; a preview that colours one region's
// lines leaves every other region's as they were.
TEST(TimerRegion, APreviewColoursOnlyItsOwnRegionsLines)
{
    constexpr quint32 Green = 0x00FF00;
    // Lets one loop handle unrelated region types. The casts in each row are valid only because
    // that row's make builds the very type they name.
    struct TCase
    {
        const char *what;
        std::function<std::unique_ptr<TRegionInfo>()> make;
        std::function<void(TRegionInfo &)> colourAndPreview;
        // Returns a reference, so the lambdas spell out their return type; without it they would
        // return a copy, and the reference would point to a destroyed temporary.
        std::function<const TColorLines &(const TRegionInfo &)> lines;
    };
    const TCase cases[] = {
        {"clock", [] { return std::make_unique<TClockRegionInfo>(32, 64); },
         [](TRegionInfo &r) {
             auto &clock = static_cast<TClockRegionInfo &>(r);
             clock.SetDateColor(Green);
             // The text itself is dropped; building it is the preview step whose effect on the
             // colour lines is under test.
             clock.GetDisplayText(Now);
         },
         [](const TRegionInfo &r) -> const TColorLines & { return static_cast<const TClockRegionInfo &>(r).ColorLines(); }},
        {"timing", [] { return std::make_unique<TTimingRegionInfo>(32, 64); },
         [](TRegionInfo &r) {
             auto &timing = static_cast<TTimingRegionInfo &>(r);
             timing.SetNumberColor(Green);
             timing.GetDisplayText(Now);
         },
         [](const TRegionInfo &r) -> const TColorLines & { return static_cast<const TTimingRegionInfo &>(r).ColorLines(); }},
        {"temperature", [] { return std::make_unique<TTempretureRegionInfo>(32, 64); },
         [](TRegionInfo &r) {
             auto &temp = static_cast<TTempretureRegionInfo &>(r);
             temp.SetNumberColor(Green);
             temp.GetDisplayText();
         },
         [](const TRegionInfo &r) -> const TColorLines & { return static_cast<const TTempretureRegionInfo &>(r).ColorLines(); }},
    };
    const auto contains = [](const TColorLines &lines, quint32 colour) {
        for (const TColorLine &line : lines)
            if (line.contains(TLedColor::Create(colour)))
                return true;
        return false;
    };
    for (const TCase &c : cases) {
        const std::unique_ptr<TRegionInfo> coloured = c.make(), other = c.make();
        // A copy, not a reference: it must hold the colours from before the preview for the
        // comparisons below to mean anything.
        const TColorLines before = c.lines(*other);
        c.colourAndPreview(*coloured);
        EXPECT_TRUE(contains(c.lines(*coloured), Green)) << c.what;
        EXPECT_FALSE(contains(c.lines(*other), Green)) << c.what;
        EXPECT_EQ(c.lines(*other), before) << c.what;
        EXPECT_EQ(c.lines(*c.make()), before) << c.what << ": a new region starts from the defaults";
    }
}

TEST(TimerRegion, PreviewTimeTakesHoursAndMinutesOfTheOffset)
{
    struct TCase
    {
        bool ahead;
        int hours, minutes, seconds;
        qint64 shift;
    };
    // Only hours and minutes count: 1:30:45 ahead shifts by 5400 seconds, 2:05:59 behind by -7500,
    // and 30 seconds alone by nothing.
    const TCase cases[] = {{true, 1, 30, 45, 5400}, {false, 2, 5, 59, -7500}, {true, 0, 0, 30, 0}};
    for (const TCase &c : cases) {
        TWatchRegionInfo dial(64, 64);
        dial.SetTimeDeltAhead(c.ahead);
        dial.SetTimeDeltHours(c.hours);
        dial.SetTimeDeltMinutes(c.minutes);
        dial.SetTimeDeltSecondsField(c.seconds);
        // The clock runs on during the call, so the result is checked to lie between two readings,
        // each shifted by the same amount.
        const QDateTime before = DateTimeText::Now();
        const QDateTime adjusted = dial.GetAdjustedNow();
        const QDateTime after = DateTimeText::Now();
        EXPECT_GE(adjusted, before.addSecs(c.shift)) << c.shift;
        EXPECT_LE(adjusted, after.addSecs(c.shift)) << c.shift;
    }
}

class TimingRows : public DmTestFixture
{
};

TEST_F(TimingRows, TargetIsStoredInTheFixedFormAndADamagedOneIsReported)
{
    const QDateTime target = DateTimeText::WallClock(QDate(2024, 5, 17), QTime(7, 36, 9));
    TTimingRegionInfo timing(32, 64);
    timing.BaseInfo().SetX(0);
    timing.BaseInfo().SetY(0);
    timing.BaseInfo().SetWidth(64);
    timing.BaseInfo().SetHeight(32);
    timing.SetDestDateTime(target);
    timing.SaveToDb(dm, 1);
    {
        // The inner block ends the statement before the table is read and updated again below.
        TSqlStatement row = dm.Prepare(QStringLiteral("SELECT DestDateTime FROM TimingRegionParams"));
        ASSERT_TRUE(row.Step());
        EXPECT_EQ(row.Text(0), QStringLiteral("2024-05-17 07:36:09"));
    }
    TTimingRegionInfo loaded(32, 64);
    TReadReport report;
    loaded.LoadFromDb(dm, 1, report);
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    EXPECT_EQ(loaded.DestDateTime(), target);

    // A text that names no date is reported; the region keeps the target it had.
    for (const char *damaged : {"17.05.2024 07:36", "2024-02-30 10:00:00", "yesterday"}) {
        // No WHERE clause is needed, as the table holds the single row saved above. The three
        // texts fail differently: another field order, a day February does not have, and no date
        // at all.
        dm.Execute(QStringLiteral("UPDATE TimingRegionParams SET DestDateTime = ?"), {SqlText(QString::fromLatin1(damaged))});
        TTimingRegionInfo again(32, 64);
        // Three days off the saved target, so a target that was kept can be told from one that was
        // read.
        again.SetDestDateTime(target.addDays(3));
        TReadReport problems;
        again.LoadFromDb(dm, 1, problems);
        EXPECT_TRUE(problems.Text().contains(QStringLiteral("DestDateTime"))) << damaged << problems.Text().toStdString();
        EXPECT_EQ(again.DestDateTime(), target.addDays(3)) << damaged;
    }
}

} // namespace
