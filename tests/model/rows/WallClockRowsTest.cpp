// Date-times of a project in a zone with daylight saving: a time in the hour the clocks
// skip survives save and open, and a count-down across a change of the clocks counts
// wall-clock days.
#include "uDateTimeText.h"
#include "uDm.h"
#include "uLedFactory.h"
#include "uProjectHandler.h"
#include "regions/uTimerRegionInfo.h"

#include "TimeZoneScope.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class WallClockRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QTimeZone(kDaylightSavingZone).isValid())
            GTEST_SKIP() << "no time-zone data for " << kDaylightSavingZone << " (install tzdata)";
    }
    TTimeZoneScope zone{kDaylightSavingZone};
};

TEST_F(WallClockRows, TimesInTheSkippedHourSurviveSaveAndOpen)
{
    // Typed into the editor's pickers: the missing spring hour and the repeated autumn one.
    const QDateTime skipped = DateTimeText::Combine(QDate(2025, 3, 30), QTime(2, 30, 0));
    const QDateTime repeated = DateTimeText::Combine(QDate(2025, 10, 26), QTime(2, 15, 0));
    TLedFactoryList screens;
    auto screen = std::make_unique<TLedFactory>();
    std::unique_ptr<TProgramInfo> program = screen->NewProgram();
    program->SetStartDateTime(skipped);
    program->SetEndDateTime(repeated);
    auto timing = std::make_unique<TTimingRegionInfo>(64, 256);
    timing->SetDestDateTime(skipped);
    timing->BaseInfo().SetWidth(64);
    timing->BaseInfo().SetHeight(32);
    program->Regions().Add(std::move(timing));
    screen->Programs().Add(std::move(program));
    screen->MonitorInfo().DisplayInfo().SetAutoOpenScreenTime(skipped);
    screens.Add(std::move(screen));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("spring.qdp"));
    Tdm db;
    TProjectHandler::Instance().Save(db, screens, file);
    TLedFactoryList opened;
    const TReadReport report = TProjectHandler::Instance().Load(db, opened, file);
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    ASSERT_EQ(opened.Count(), 1);
    const TProgramInfo &back = opened.GetItem(0).Programs().GetItem(0);
    EXPECT_EQ(DateTimeText::Format(back.StartDateTime()), QStringLiteral("2025-03-30 02:30:00"));
    EXPECT_EQ(DateTimeText::Format(back.EndDateTime()), QStringLiteral("2025-10-26 02:15:00"));
    const auto &region = static_cast<const TTimingRegionInfo &>(back.Regions().GetItem(0));
    EXPECT_EQ(DateTimeText::Format(region.DestDateTime()), QStringLiteral("2025-03-30 02:30:00"));
    EXPECT_EQ(DateTimeText::Format(opened.GetItem(0).MonitorInfo().DisplayInfo().AutoOpenScreenTime()),
              QStringLiteral("2025-03-30 02:30:00"));
}

TEST_F(WallClockRows, CountDownsAcrossAChangeOfTheClocksCountWholeDays)
{
    TTimingRegionInfo timing(32, 64);
    timing.SetDestDateTime(DateTimeText::WallClock(QDate(2025, 3, 31), QTime(12, 0)));
    // "Now" as the system clock gives it, a local value two days before.
    const QDateTime now(QDate(2025, 3, 29), QTime(12, 0));
    EXPECT_EQ(timing.GetTimeSpan(now), (TTimeSpanParts{2, 0, 0, 0}));
    timing.SetMode(1);
    timing.SetDestDateTime(DateTimeText::WallClock(QDate(2025, 10, 25), QTime(23, 0)));
    EXPECT_EQ(timing.GetTimeSpan(QDateTime(QDate(2025, 10, 26), QTime(4, 0))), (TTimeSpanParts{0, 5, 0, 0}));
}

TEST_F(WallClockRows, LocalValuesFromTheEditorAreKeptByTheirFields)
{
    // Date pickers hand out local-time values. The model keeps their date and time, so the
    // same date and time again is no change, whichever form it comes in.
    TLedFactoryList screens;
    auto screen = std::make_unique<TLedFactory>();
    std::unique_ptr<TProgramInfo> program = screen->NewProgram();
    program->Regions().Add(std::make_unique<TTimingRegionInfo>(32, 64));
    screen->Programs().Add(std::move(program));
    screens.Add(std::move(screen));
    TProgramInfo &stored = screens.GetItem(0).Programs().GetItem(0);
    auto &timing = static_cast<TTimingRegionInfo &>(stored.Regions().GetItem(0));
    TDisplayInfo &display = screens.GetItem(0).MonitorInfo().DisplayInfo();

    const QDate day(2025, 3, 30);
    struct TField
    {
        const char *what;
        std::function<void(const QDateTime &)> set;
        std::function<QDateTime()> get;
        bool marksEveryWrite; // the display values raise their event on every write
    };
    const std::vector<TField> fields = {
        {"program start", [&](const QDateTime &v) { stored.SetStartDateTime(v); }, [&] { return stored.StartDateTime(); }, false},
        {"program end", [&](const QDateTime &v) { stored.SetEndDateTime(v); }, [&] { return stored.EndDateTime(); }, false},
        {"count-down target", [&](const QDateTime &v) { timing.SetDestDateTime(v); }, [&] { return timing.DestDateTime(); }, false},
        {"card clock", [&](const QDateTime &v) { display.SetTiming(v); }, [&] { return display.Timing(); }, true},
        {"screen on", [&](const QDateTime &v) { display.SetAutoOpenScreenTime(v); }, [&] { return display.AutoOpenScreenTime(); }, true},
        {"screen off", [&](const QDateTime &v) { display.SetAutoCloseScreenTime(v); }, [&] { return display.AutoCloseScreenTime(); }, true},
    };
    int changes = 0;
    screens.SetOnChanged([&](const void *) { ++changes; });
    // After the clocks went forward, and inside the hour they skip: a local value there
    // is no valid moment, yet its fields are what the operator chose.
    for (const QTime time : {QTime(3, 30, 0), QTime(2, 30, 0)})
        for (const TField &field : fields) {
            SCOPED_TRACE(field.what + time.toString().toStdString());
            field.set(QDateTime(day, time)); // local time
            EXPECT_EQ(field.get(), DateTimeText::WallClock(day, time));
            EXPECT_EQ(DateTimeText::Format(field.get()), QStringLiteral("2025-03-30 ") + time.toString(Qt::ISODate));
            if (field.marksEveryWrite)
                continue;
            const int before = changes;
            field.set(DateTimeText::WallClock(day, time));
            field.set(QDateTime(day, time));
            EXPECT_EQ(changes, before) << "the same date and time counted as a change";
        }
}

} // namespace
