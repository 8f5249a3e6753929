// Date-times are wall-clock values: in a zone with daylight saving, a time in the hour the
// clocks skip, or in the hour they repeat, is stored and read back as it was written, and
// spans count 24 hours a day.
#include "uDateTimeText.h"

#include "TimeZoneScope.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTimeZone>

namespace {

class WallClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QTimeZone(kDaylightSavingZone).isValid())
            GTEST_SKIP() << "no time-zone data for " << kDaylightSavingZone << " (install tzdata)";
    }
    TTimeZoneScope zone{kDaylightSavingZone};
};

TEST_F(WallClock, TimesTheClocksSkipOrRepeatRoundTrip)
{
    for (const char *text : {"2025-03-30 02:30:00", "2025-03-30 02:00:00", "2025-10-26 02:30:00", "2025-10-26 03:00:00",
                             "1899-12-30 00:00:00", "2025-06-01 12:00:00"}) {
        SCOPED_TRACE(text);
        QDateTime value;
        ASSERT_TRUE(DateTimeText::Parse(QLatin1String(text), value));
        EXPECT_EQ(DateTimeText::Format(value), QLatin1String(text));
        EXPECT_EQ(ParseDateTimeText(QLatin1String(text)), value);
    }
    // Joined from a date picker and a time picker, as the editor does.
    const QDateTime joined = DateTimeText::Combine(QDate(2025, 3, 30), QTime(2, 30, 15));
    EXPECT_EQ(DateTimeText::Format(joined), QStringLiteral("2025-03-30 02:30:15"));
    EXPECT_FALSE(DateTimeText::IsZero(joined));
    // A local value inside the skipped hour is no valid moment; its fields still count.
    const QDateTime local(QDate(2025, 3, 30), QTime(2, 30, 15));
    EXPECT_EQ(DateTimeText::Format(local), QStringLiteral("2025-03-30 02:30:15"));
    EXPECT_EQ(DateTimeText::WallClock(local), joined);
    EXPECT_FALSE(DateTimeText::IsZero(local));
    EXPECT_FALSE(DateTimeText::WallClock(QDateTime()).isValid());
}

TEST_F(WallClock, SpansCountWholeDaysAcrossAChangeOfTheClocks)
{
    struct Case
    {
        QDateTime from, to;
        qint64 seconds;
    };
    const QDate spring(2025, 3, 30), autumn(2025, 10, 26);
    const std::vector<Case> cases = {
        {DateTimeText::WallClock(spring.addDays(-1), QTime(12, 0)), DateTimeText::WallClock(spring.addDays(1), QTime(12, 0)), qint64{2} * 86400},
        {DateTimeText::WallClock(autumn, QTime(1, 30)), DateTimeText::WallClock(autumn, QTime(3, 30)), qint64{2} * 3600},
        // Local values, as a date-time picker makes them, are taken by their fields.
        {QDateTime(spring.addDays(-1), QTime(12, 0)), QDateTime(spring.addDays(1), QTime(12, 0)), qint64{2} * 86400},
        {QDateTime(autumn.addDays(-1), QTime(12, 0)), DateTimeText::WallClock(autumn.addDays(1), QTime(12, 0)), qint64{2} * 86400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(DateTimeText::Format(c.from).toStdString());
        EXPECT_EQ(DateTimeText::SecondsBetween(c.from, c.to), c.seconds);
    }
}

TEST_F(WallClock, NowIsTheClockReadingWithoutAZone)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = DateTimeText::Now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_GE(DateTimeText::SecondsBetween(before, now), 0);
    EXPECT_GE(DateTimeText::SecondsBetween(now, after), 0);
}

} // namespace
