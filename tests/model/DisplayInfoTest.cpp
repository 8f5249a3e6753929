/*
 * Checks the on/off schedule, clock and brightness settings held by TDisplayInfo, in memory and as
 * a database row. Schedule values are built by ScheduleValue, parsed, and compared with a 16-bit
 * mask in which flag n is bit n, so flag 1 is 0x0002 and flag 13 is 0x2000. Replies take two
 * routes: ReadQueryReply followed by ApplyQueryReply, which hands a fault back as data, or
 * ParseQueryReply, which raises it. CountEvents counts the change notifications a call causes. The
 * row tests at the end run on the fresh database that DmTestFixture opens.
 */
#include "DmTestFixture.h"

#include "uDateTimeText.h"
#include "uDisplayInfo.h"

namespace {

QDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    return DateTimeText::WallClock(QDate(y, mo, d), QTime(h, mi, s));
}

// Twenty schedule items: "1", thirteen flags, then the time parts.
QString ScheduleValue(const QString &flags13, const QString &time)
{
    // The leading 1 and the thirteen flags make fourteen items and a full time adds six, which
    // gives the twenty. Flags "0000001000000" become "1-0-0-0-0-0-0-1-0-0-0-0-0-0-" and the time
    // follows directly, because the last flag has already added its dash.
    QString value = QStringLiteral("1-");
    for (QChar f : flags13)
        value += f + QStringLiteral("-");
    return value + time;
}

// Installs a counting handler on info, runs the action and returns how often the handler was
// called. The action has to catch its own exceptions, or the handler is not taken off again.
int CountEvents(TDisplayInfo &info, const std::function<void()> &action)
{
    int count = 0;
    info.SetOnChanged([&](const void *sender) {
        EXPECT_EQ(sender, &info);
        ++count;
    });
    action();
    // The handler holds a reference to the local count, so it must be gone before this function
    // returns; a later change to info would otherwise write to a dead variable.
    info.SetOnChanged(nullptr);
    return count;
}

} // namespace

TEST(DisplayInfo, DefaultScheduleText)
{
    TDisplayInfo info;
    EXPECT_EQ(info.BrightValue(), 15);
    // 0x3FFE has bits 1 to 13 set and bit 0 clear, so a new object has all thirteen flags on.
    EXPECT_EQ(info.AutoOpenScreenBitControl(), 0x3FFE);
    EXPECT_TRUE(DateTimeText::IsZero(info.Timing()));
    // The N part carries the opening schedule and the F part the closing one, and each ends with a
    // comma. The zero time is written out as 1899-12-30 00:00:00 rather than left blank.
    EXPECT_EQ(info.GetScheduleText(),
              QStringLiteral("N1-1-1-1-1-1-1-1-1-1-1-1-1-1-1899-12-30-00-00-00,"
                             "F1-1-1-1-1-1-1-1-1-1-1-1-1-1-1899-12-30-00-00-00,"));
}

TEST(DisplayInfo, ScheduleTextCarriesFlagsAndTimesBothWays)
{
    TDisplayInfo info;
    info.SetAutoOpenScreenBitControl(0x0002 | 0x0010 | 0x2000); // flags 1, 4 and 13
    info.SetAutoOpenScreenTime(At(2026, 3, 7, 6, 5, 4));
    // 0x3FF0 is bits 4 to 13, so flags 1 to 3 come out as 0 and the ten after them as 1.
    info.SetAutoCloseScreenBitControl(0x3FF0); // what the on/off dialog writes
    info.SetAutoCloseScreenTime(At(2026, 12, 31, 23, 59, 58));
    const QString text = info.GetScheduleText();
    EXPECT_EQ(text, QStringLiteral("N1-1-0-0-1-0-0-0-0-0-0-0-0-1-2026-03-07-06-05-04,"
                                   "F1-0-0-0-1-1-1-1-1-1-1-1-1-1-2026-12-31-23-59-58,"));
    // This is the opening half without its letter and its time, and the trailing dash stays.
    EXPECT_EQ(info.GetBitControlText(true), QStringLiteral("1-1-0-0-1-0-0-0-0-0-0-0-0-1-"));

    // The card echoes the same text in its display reply.
    TDisplayInfo back;
    // The text ends with a comma, so this also shows that the empty piece after it is no fault.
    back.ParseQueryReply(text);
    EXPECT_EQ(back.AutoOpenScreenBitControl(), info.AutoOpenScreenBitControl());
    EXPECT_EQ(back.AutoOpenScreenTime(), info.AutoOpenScreenTime());
    EXPECT_EQ(back.AutoCloseScreenBitControl(), 0x3FF0);
    EXPECT_EQ(back.AutoCloseScreenTime(), info.AutoCloseScreenTime());
    // The reply has no item for these two switches; they follow from the masks, which are not zero
    // here.
    EXPECT_TRUE(back.EnableAutoOpenScreen());
    EXPECT_TRUE(back.EnableAutoCloseScreen());
}

TEST(DisplayInfo, ScheduleValues)
{
    struct Case
    {
        const char *name;
        QString value;
        bool ok;
        // The mask and the time are compared for accepted values only; a rejected value must give
        // a reason instead.
        quint16 bits;
        QDateTime time;
    };
    const QString t = QStringLiteral("2025-01-02-03-04-05");
    const QDateTime tt = At(2025, 1, 2, 3, 4, 5);
    // Only the exact text 1 sets a flag, so a 2 leaves bit 1 clear. Empty parts are dropped before
    // the items are counted, which is why doubled and trailing dashes still give twenty. In "first
    // item ignored", mid(2) cuts off the usual "1-" and a 9 takes its place without effect.
    // Nineteen items, or a date or time that does not exist, reject the whole value even when its
    // flags are good.
    const Case cases[] = {
        {"all clear", ScheduleValue(QStringLiteral("0000000000000"), t), true, 0, tt},
        {"all set", ScheduleValue(QStringLiteral("1111111111111"), t), true, 0x3FFE, tt},
        {"one flag", ScheduleValue(QStringLiteral("0000001000000"), t), true, 0x0080, tt},
        {"2 is not 1", ScheduleValue(QStringLiteral("2000000000001"), t), true, 0x2000, tt},
        {"empty parts dropped", QStringLiteral("1--1-1-1-1-1-1-1-1-1-1-1-1-1-2025-01-02-03-04-05--"), true, 0x3FFE, tt},
        {"first item ignored", QStringLiteral("9-") + ScheduleValue(QStringLiteral("0000000000001"), t).mid(2), true, 0x2000, tt},
        {"19 items", ScheduleValue(QStringLiteral("1111111111111"), QStringLiteral("2025-01-02-03-04")), false, 0, {}},
        {"empty", QString(), false, 0, {}},
        {"month 13", ScheduleValue(QStringLiteral("1111111111111"), QStringLiteral("2025-13-02-03-04-05")), false, 0, {}},
        {"30 February", ScheduleValue(QStringLiteral("1111111111111"), QStringLiteral("2025-02-30-03-04-05")), false, 0, {}},
        {"hour 24", ScheduleValue(QStringLiteral("1111111111111"), QStringLiteral("2025-01-02-24-04-05")), false, 0, {}},
        {"letters in year", ScheduleValue(QStringLiteral("1111111111111"), QStringLiteral("20x5-01-02-03-04-05")), false, 0, {}},
    };
    for (const Case &c : cases) {
        // A new schedule and reason for each case keep one case's result from passing as the next
        // one's.
        TDisplaySchedule s;
        QString reason;
        const bool ok = TDisplayInfo::ReadSchedule(c.value, s, &reason);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (ok) {
            EXPECT_EQ(s.bitControl, c.bits) << c.name;
            EXPECT_EQ(s.time, c.time) << c.name;
        } else {
            EXPECT_FALSE(reason.isEmpty()) << c.name;
        }
    }
}

TEST(DisplayInfo, ParseScheduleDerivesTheEnableFlagAndRejectsShortValues)
{
    TDisplayInfo info;
    // The first argument picks the side: false fills the closing schedule, true the opening one.
    // With no flag set the value is still accepted, but the derived switch is off.
    ASSERT_TRUE(info.ParseSchedule(false, ScheduleValue(QStringLiteral("0000000000000"), QStringLiteral("2025-01-02-03-04-05"))));
    EXPECT_EQ(info.AutoCloseScreenBitControl(), 0);
    EXPECT_FALSE(info.EnableAutoCloseScreen());
    ASSERT_TRUE(info.ParseSchedule(true, ScheduleValue(QStringLiteral("0000000000010"), QStringLiteral("2025-01-02-03-04-05"))));
    // The 1 is the twelfth flag, and 1 shifted left by 12 is 0x1000.
    EXPECT_EQ(info.AutoOpenScreenBitControl(), 0x1000);
    EXPECT_TRUE(info.EnableAutoOpenScreen());

    // A value that is too short is refused before anything is stored: no event is raised, and the
    // mask and time of the last good value remain.
    int events = CountEvents(info, [&] { EXPECT_FALSE(info.ParseSchedule(true, QStringLiteral("1-1-1"))); });
    EXPECT_EQ(events, 0);
    EXPECT_EQ(info.AutoOpenScreenBitControl(), 0x1000);
    EXPECT_EQ(info.AutoOpenScreenTime(), At(2025, 1, 2, 3, 4, 5));
}

TEST(DisplayInfo, QueryReplies)
{
    const QString sched = ScheduleValue(QStringLiteral("0000000000001"), QStringLiteral("2024-02-29-12-00-30"));
    struct Case
    {
        const char *name;
        QString reply;
        bool fault;
        QDateTime timing;
        int openScreen;
        int autoBright;
        int bright;
        quint16 openBits;
    };
    const QDateTime start = At(2020, 5, 6, 7, 8, 9);
    // Item letters are case-sensitive: l is the automatic brightness and L the brightness value,
    // while s, x and Q are passed over without a fault. A date that can't be read is no fault
    // either; it becomes the zero date and the time of day stays. A bad number or schedule ends
    // the reading at that item: "S1,Lten,l1" applies S1, reports Lten and never reaches l1.
    const Case cases[] = {
        {"date keeps the time", QStringLiteral("D2026-12-15"), false, At(2026, 12, 15, 7, 8, 9), 0, 0, 15, 0x3FFE},
        {"time keeps the date", QStringLiteral("T21:22:23"), false, At(2020, 5, 6, 21, 22, 23), 0, 0, 15, 0x3FFE},
        {"date and time", QStringLiteral("D2026-12-15 01:02:03,T10:11:12,"), false, At(2026, 12, 15, 10, 11, 12), 0, 0, 15, 0x3FFE},
        {"slash date", QStringLiteral("D12/25/2023"), false, At(2023, 12, 25, 7, 8, 9), 0, 0, 15, 0x3FFE},
        {"unreadable date is the zero date", QStringLiteral("Dsoon"), false, At(1899, 12, 30, 7, 8, 9), 0, 0, 15, 0x3FFE},
        {"numbers", QStringLiteral("S1,l1,L9"), false, start, 1, 1, 9, 0x3FFE},
        {"schedule", QStringLiteral("N") + sched, false, start, 0, 0, 15, 0x2000},
        {"unknown letters and case", QStringLiteral("s1,x9,Q,L3"), false, start, 0, 0, 3, 0x3FFE},
        {"bad number stops the rest", QStringLiteral("S1,Lten,l1"), true, start, 1, 0, 15, 0x3FFE},
        {"brightness out of range", QStringLiteral("L256,S1"), true, start, 0, 0, 15, 0x3FFE},
        {"negative switch", QStringLiteral("S-1"), true, start, 0, 0, 15, 0x3FFE},
        {"short schedule", QStringLiteral("L4,N1-1-1,S1"), true, start, 0, 0, 4, 0x3FFE},
        {"empty reply", QString(), false, start, 0, 0, 15, 0x3FFE},
    };
    for (const Case &c : cases) {
        TDisplayInfo info;
        // The start value has its own date and its own time of day, so a reply carrying just one
        // of them shows that the other was kept.
        info.SetTiming(start);
        const TDisplayQueryReply reply = TDisplayInfo::ReadQueryReply(c.reply);
        EXPECT_EQ(reply.fault.has_value(), c.fault) << c.name;
        // Applying a faulty reply does not raise; it stores the items read before the fault.
        info.ApplyQueryReply(reply);
        EXPECT_EQ(info.Timing(), c.timing) << c.name;
        EXPECT_EQ(info.OpenScreen(), c.openScreen) << c.name;
        EXPECT_EQ(info.AutoBright(), c.autoBright) << c.name;
        EXPECT_EQ(info.BrightValue(), c.bright) << c.name;
        EXPECT_EQ(info.AutoOpenScreenBitControl(), c.openBits) << c.name;
    }
}

TEST(DisplayInfo, ParseQueryReplyAppliesTheGoodItemsThenRaises)
{
    TDisplayInfo info;
    const int events = CountEvents(info, [&] {
        try {
            // S1 and L7 are stored with one event apiece, l? raises, and L2 is not reached, so the
            // brightness stays 7. The exception is caught inside the action so that CountEvents
            // can finish.
            info.ParseQueryReply(QStringLiteral("S1,L7,l?,L2"));
            ADD_FAILURE() << "no error";
        } catch (const TReplyFormatError &e) {
            EXPECT_EQ(e.Fault().item, QStringLiteral("l?"));
        }
    });
    EXPECT_EQ(events, 2);
    EXPECT_EQ(info.OpenScreen(), 1);
    EXPECT_EQ(info.BrightValue(), 7);
}

TEST(DisplayInfo, EveryEventCounts)
{
    TDisplayInfo info;
    EXPECT_EQ(CountEvents(info, [&] { info.SetBrightValue(15); }), 1); // unchanged still raises
    TDisplayInfo other;
    // Assign raises one event for each of the ten fields that SaveAndLoadEveryField sets, even
    // where the values are equal.
    EXPECT_EQ(CountEvents(info, [&] { info.Assign(other); }), 10);
    // One schedule item changes three values: the mask, the time and the switch derived from the
    // mask.
    EXPECT_EQ(CountEvents(info, [&] { info.ParseQueryReply(QStringLiteral("N")
                                                           + ScheduleValue(QStringLiteral("1111111111111"),
                                                                           QStringLiteral("2025-01-02-03-04-05"))); }),
              3);
}

class DisplayInfoRows : public DmTestFixture
{
};

TEST_F(DisplayInfoRows, SaveAndLoadEveryField)
{
    // The two masks and the two times differ from each other, so swapped opening and closing
    // columns would show in the comparison below.
    TDisplayInfo info;
    info.SetOpenScreen(1);
    info.SetTiming(At(2026, 1, 2, 3, 4, 5));
    info.SetAutoBright(1);
    info.SetBrightValue(9);
    info.SetEnableAutoOpenScreen(true);
    info.SetEnableAutoCloseScreen(true);
    info.SetAutoOpenScreenTime(At(2026, 6, 7, 8, 9, 10));
    info.SetAutoCloseScreenTime(At(2026, 6, 7, 22, 0, 0));
    info.SetAutoOpenScreenBitControl(0x3FF0);
    info.SetAutoCloseScreenBitControl(0x0006);
    info.SaveToDb(dm, 3);

    TSqlStatement raw = dm.Prepare(QStringLiteral("select Timing, EnableAutoOpenScreen from DisplayInfo where ID = 3"));
    ASSERT_TRUE(raw.Step());
    // Reads the row without LoadFromDb to fix the stored form itself: the time as text with a
    // space in the middle, and a switch as 1.
    EXPECT_EQ(raw.Text(0), QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(raw.Int(1), 1);

    TDisplayInfo back;
    TReadReport report;
    const int events = CountEvents(back, [&] { EXPECT_TRUE(back.LoadFromDb(dm, 3, report)); });
    // Loading a row is silent, unlike Assign and ParseQueryReply.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    // One comparison covers both masks and both times, since the text is made from them.
    EXPECT_EQ(back.GetScheduleText(), info.GetScheduleText());
    EXPECT_EQ(back.Timing(), info.Timing());
    EXPECT_EQ(back.OpenScreen(), 1);
    EXPECT_EQ(back.AutoBright(), 1);
    EXPECT_EQ(back.BrightValue(), 9);
    EXPECT_TRUE(back.EnableAutoOpenScreen());
    EXPECT_TRUE(back.EnableAutoCloseScreen());

    EXPECT_THROW(info.SaveToDb(dm, 3), TSqlError); // a duplicate id is an error, never dropped
}

TEST_F(DisplayInfoRows, DamagedValuesKeepDefaultsAndAreReported)
{
    // Three kinds of bad input meet in one row: a time that is not a date, a mask of 70000 that is
    // above the 65535 a quint16 can hold, and columns not given at all. The load still returns
    // true, and each good column is used.
    dm.Execute(QStringLiteral("insert into DisplayInfo (ID, Timing, BrightValue, EnableAutoOpenScreen, "
                              "AutoOpenScreenBitControl, AutoCloseScreenBitControl) values (1, 'yesterday', 4, 2, 70000, 6)"));
    TDisplayInfo info;
    TReadReport report;
    EXPECT_TRUE(info.LoadFromDb(dm, 1, report));
    EXPECT_EQ(info.OpenScreen(), 0);
    EXPECT_TRUE(DateTimeText::IsZero(info.Timing()));
    EXPECT_EQ(info.BrightValue(), 4);
    EXPECT_TRUE(info.EnableAutoOpenScreen()); // 2 > 0
    EXPECT_EQ(info.AutoOpenScreenBitControl(), 0x3FFE);
    EXPECT_EQ(info.AutoCloseScreenBitControl(), 6);
    const QString text = report.Text();
    for (const char *column : {"OpenScreen", "Timing", "AutoOpenScreenBitControl", "AutoBright"})
        EXPECT_TRUE(text.contains(QLatin1String(column))) << column << "\n"
                                                          << text.toStdString();

    // Cleared so that the count below covers the second load alone. A missing row returns false
    // with a single report item and leaves the object as it was.
    report.Clear();
    EXPECT_FALSE(info.LoadFromDb(dm, 99, report));
    EXPECT_EQ(report.Items().size(), 1);
    EXPECT_EQ(info.BrightValue(), 4);
}

TEST_F(DisplayInfoRows, StoredSwitchBytesLoadAsOnWhenAboveZero)
{
    struct Case
    {
        qint64 stored;
        quint8 loaded;
    };
    // The sign has to be tested before the value is narrowed to a byte: -3 cast to quint8 would be
    // 253 and read as on. 300 does not fit a byte either and still loads as 1.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {255, 1}, {300, 1}, {-3, 0}};
    qint32 id = 1;
    for (const Case &c : cases) {
        dm.Execute(QStringLiteral("insert into DisplayInfo (ID, OpenScreen, AutoBright) values (?, ?, ?)"),
                   {SqlInt(id), SqlInt(c.stored), SqlInt(c.stored)});
        TDisplayInfo info;
        // 7 is neither of the possible results, so a load that skipped the field would be noticed.
        info.SetOpenScreen(7);
        info.SetAutoBright(7);
        TReadReport report;
        // The id moves on only here, after the insert and the load have both used it.
        ASSERT_TRUE(info.LoadFromDb(dm, id++, report));
        EXPECT_EQ(info.OpenScreen(), c.loaded) << c.stored;
        EXPECT_EQ(info.AutoBright(), c.loaded) << c.stored;
        // The comma in front and the colon behind pin the whole column name; a bare OpenScreen
        // would also match inside EnableAutoOpenScreen, which this row leaves unset.
        for (const char *column : {", OpenScreen:", ", AutoBright:"})
            EXPECT_FALSE(report.Text().contains(QLatin1String(column))) << report.Text().toStdString();
    }
}
