/*
 * Checks that typed dates are read the same way everywhere and that sizes, folder listings, file
 * times and disk space are reported in fixed forms. Parsing and formatting run through tables of
 * input and expected value, while the file tests work in temporary folders of their own, so
 * nothing carries over between tests. Bad input is part of the contract: it gives an invalid date,
 * an empty list or false, not an exception.
 */
#include "uDateTimeText.h"
#include "uFileHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(DateTimeText, FixedLayoutsWhateverTheLocale)
{
    struct DateCase
    {
        const char *text;
        QDateTime expected;
    };
    const int year = QDate::currentDate().year();
    // Slashed dates put the month first: 1/2/14 is 2 January 2014. The two-digit years 99 and 14
    // become 1999 and 2014. A time alone falls on ZeroDate(), a date alone at midnight. One bad
    // part spoils the whole text: hour 25 or a trailing x gives an invalid QDateTime, not the date
    // without its time.
    const DateCase cases[] = {
        {"2014-03-05 10:20:30", DateTimeText::WallClock(QDate(2014, 3, 5), QTime(10, 20, 30))},
        {"03/05/2014", DateTimeText::WallClock(QDate(2014, 3, 5), QTime(0, 0))},
        {"2014-3-5", DateTimeText::WallClock(QDate(2014, 3, 5), QTime(0, 0))},
        {" 2014-03-05  23:59 ", DateTimeText::WallClock(QDate(2014, 3, 5), QTime(23, 59))},
        {"12/31/99 01:02:03", DateTimeText::WallClock(QDate(1999, 12, 31), QTime(1, 2, 3))},
        {"1/2/14", DateTimeText::WallClock(QDate(2014, 1, 2), QTime(0, 0))},
        {"10:20:30", DateTimeText::WallClock(ZeroDate(), QTime(10, 20, 30))},
        {"03-05", DateTimeText::WallClock(QDate(year, 3, 5), QTime(0, 0))},
        {"2014-02-30", QDateTime()},
        {"2014-03-05 25:00:00", QDateTime()},
        {"2014-03-05 10:20:30x", QDateTime()},
        {"05.03.2014", QDateTime()},
        {"no date", QDateTime()},
        {"", QDateTime()},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(ParseDateTimeText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(FileHelpers, DiskSizeTexts)
{
    struct SizeCase
    {
        uint64_t bytes;
        const char *text;
    };
    // The unit changes at exactly 1073741824 bytes; one byte less is still M and rounds up to
    // 1024.00M. Even 2^50 bytes stay in G, and zero is written without decimals.
    const SizeCase cases[] = {
        {0, "0M"},
        {524288, "0.50M"},
        {1073741823ull, "1024.00M"},
        {1073741824ull, "1.00G"},
        {1610612736ull, "1.50G"},
        {1ull << 50, "1048576.00G"},
    };
    for (const SizeCase &c : cases)
        EXPECT_EQ(FormatDiskSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(FileHelpers, ListFolderFilesGivesSortedFullPathsOfMatchingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"b.SEF", "a.sef", "c.scf", ".hidden.sef", "C.sef"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Matches the mask by name but is a folder, so the count below stays at four.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.sef")));

    QStringList list{QStringLiteral("stale entry")};
    EXPECT_EQ(ListFolderFiles(dir.path(), QStringLiteral("*.sef"), list), 4);
    const QString root = dir.path() + QLatin1Char('/');
    // Alphabetical without regard to case: "b.SEF" before "C.sef".
    EXPECT_EQ(list, QStringList({root + QStringLiteral(".hidden.sef"), root + QStringLiteral("a.sef"),
                                 root + QStringLiteral("b.SEF"), root + QStringLiteral("C.sef")}));

    // root already ends in a slash, which must not be doubled in the results.
    EXPECT_EQ(ListFolderFiles(root, QStringLiteral("*.scf"), list), 1);
    EXPECT_EQ(list, QStringList({root + QStringLiteral("c.scf")}));
    EXPECT_EQ(ListFolderFiles(QString(), QStringLiteral("*"), list), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(ListFolderFiles(root + QStringLiteral("missing"), QStringLiteral("*"), list), 0);

    // Masks beyond a plain suffix keep their wildcards.
    const struct
    {
        const char *mask;
        int count;
    } masks[] = {{"*", 5}, {"*.S?F", 5}, {"?.sef", 3}, {"*.sef*", 4}, {"*sef", 4}, {"*.SC[FX]", 1}, {"*.xyz", 0}};
    for (const auto &m : masks)
        EXPECT_EQ(ListFolderFiles(root, QString::fromUtf8(m.mask), list), m.count) << m.mask;
}

TEST(FileHelpers, ModifiedTimeAtTwoSecondResolution)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An odd second with a fraction: 57.9 goes down to the even 56, not up to the nearer 58.
    const QDateTime stamp(QDate(2020, 6, 1), QTime(12, 34, 57, 900));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(GetFileModifiedTime(path), DateTimeText::WallClock(QDate(2020, 6, 1), QTime(12, 34, 56)));
    EXPECT_FALSE(GetFileModifiedTime(dir.filePath(QStringLiteral("missing"))).isValid());
    EXPECT_FALSE(GetFileModifiedTime(QString()).isValid());
}

TEST(FileHelpers, DiskSpaceOfAMountedVolume)
{
    QTemporaryDir dir;
    uint64_t total = 0, free = 0;
    ASSERT_TRUE(GetDiskSpace(dir.path(), total, free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);

    // Both outputs refer to this one variable, so a write to either on failure would show.
    uint64_t untouched = 42;
    EXPECT_FALSE(GetDiskSpace(QString(), untouched, untouched));
    EXPECT_FALSE(GetDiskSpace(dir.filePath(QStringLiteral("no/such/place")), untouched, untouched));
    EXPECT_EQ(untouched, 42u);
}

} // namespace
