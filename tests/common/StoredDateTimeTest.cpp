/*
 * Checks the stored text form of date-times in both directions: Format writes it, Parse reads it
 * back, and an invalid date-time stands for the zero value 1899-12-30 00:00:00.
 */
#include "uDateTimeText.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(StoredDateTime, OneFormUnderAnySystemLocale)
{
    const QLocale saved;
    // The default locale belongs to the whole process. It is put back before the first check,
    // because a failing ASSERT leaves the function at once.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // other digits and calendar names
    const QDateTime value(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
    const QString text = DateTimeText::Format(value);
    QDateTime back;
    const bool ok = DateTimeText::Parse(text, back);
    QLocale::setDefault(saved);
    EXPECT_EQ(text, QStringLiteral("2026-03-04 05:06:07"));
    ASSERT_TRUE(ok);
    // The 890 milliseconds are cut off, not rounded, so the second stays 7.
    EXPECT_EQ(back, DateTimeText::WallClock(QDate(2026, 3, 4), QTime(5, 6, 7)));
}

TEST(StoredDateTime, ZeroAndUnreadableTexts)
{
    EXPECT_EQ(DateTimeText::Format(QDateTime()), QStringLiteral("1899-12-30 00:00:00"));
    EXPECT_TRUE(DateTimeText::IsZero(DateTimeText::Zero()));
    EXPECT_TRUE(DateTimeText::IsZero(QDateTime()));
    // One second past midnight on the zero day already counts as a real value.
    EXPECT_FALSE(DateTimeText::IsZero(QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1))));

    EXPECT_EQ(DateTimeText::Combine(QDate(2020, 2, 29), QTime(1, 2, 3, 456)),
              DateTimeText::WallClock(QDate(2020, 2, 29), QTime(1, 2, 3)));
    EXPECT_EQ(DateTimeText::Combine(QDate(), QTime()), DateTimeText::Zero());

    const QDateTime kept(QDate(2001, 1, 1), QTime(1, 1, 1));
    // These fail for different reasons: no text, a day that does not exist, no time part, another
    // field order, hour 25, and a T instead of the blank.
    for (const char *bad : {"", "2026-02-30 00:00:00", "2026-01-01", "01/02/2026 10:00:00", "2026-01-01 25:00:00",
                            "2026-01-01T10:00:00"}) {
        // Each round starts from the same known value, so a failed Parse that touched its output
        // would show.
        QDateTime value = kept;
        EXPECT_FALSE(DateTimeText::Parse(QLatin1String(bad), value)) << bad;
        EXPECT_EQ(value, kept) << bad;
    }
}
