/*
 * Builds small screens into card containers and checks the member files, their order, their
 * offsets and their byte order. OneProgramScreen supplies the usual input, one program with two
 * regions whose subjects are plain test pages, and the tests alter it before handing it to
 * RCFBinaryFile. The build also writes the chosen file names back into the screen, so the screen
 * must be a named object where those names are read. TCardFileWalker then takes the container
 * apart independently and collects problems. The last test looks at the bytes of the program list
 * alone.
 */
#include "CardBytes.h"
#include "CardFileWalker.h"
#include "TestMatrices.h"
#include "content/uCCFBinaryFile.h"
#include "uCardFileError.h"
#include "content/uRCFBinaryFile.h"

#include <thread>

namespace {

// Lights the first pixels of the top row, so pages with different counts differ in their data. The
// count must not exceed the width.
QImage Page(int w, int h, int lit)
{
    QImage page(w, h, QImage::Format_ARGB32);
    page.fill(0xFF000000u);
    for (int x = 0; x < lit; ++x)
        page.setPixel(x, 0, 0xFFFF0000u);
    return page;
}

// Page i has i + 1 lit pixels, which keeps the pages of one subject distinct.
std::shared_ptr<TPagesSubject> Pages(const QString &name, int count)
{
    auto s = std::make_shared<TPagesSubject>();
    s->Name = name;
    for (int i = 0; i < count; ++i)
        s->Pages.push_back(Page(32, 16, i + 1));
    return s;
}

TCardScreen OneProgramScreen()
{
    TCardScreen screen;
    screen.Name = QStringLiteral("screen");
    screen.Width = 64;
    screen.Height = 32;
    screen.ColorMode = 0;
    TCardProgram program;
    program.Name = QStringLiteral("program");
    // Play mode 1 uses the interval as a fixed length; the container test finds the 600 again in
    // the program list.
    program.PlayMode = 1;
    program.HeartInterval = 600;
    program.Regions.push_back({QStringLiteral("r0"), 0, false, Pages(QStringLiteral("r0"), 2), {}});
    program.Regions.push_back({QStringLiteral("r1"), 1, false, Pages(QStringLiteral("r1"), 1), {}});
    screen.Programs.push_back(program);
    return screen;
}

// GoogleTest creates a new fixture for each test, so the matrices object is set up before the body
// runs and destroyed after it.
class ContainerTest : public ::testing::Test
{
protected:
    TTestMatrices matrices;
};

TEST_F(ContainerTest, MembersInOrderAndEveryOffsetSound)
{
    TCardScreen screen = OneProgramScreen();
    RCFBinaryFile rcf(screen, {});
    EXPECT_EQ(rcf.MemberNames(), (QStringList{QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf"),
                                              QStringLiteral("p0_r0.acf"), QStringLiteral("p0_r1.acf")}));
    const QByteArray bytes = rcf.ToBytes();
    // The first member starts after a 12-byte header and one 20-byte entry per member: 12 + 4 * 20
    // = 92.
    EXPECT_EQ(U32(bytes, 12), 92u);
    TCardFileWalker walker;
    const auto members = walker.WalkContainer(bytes);
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(walker.ProgramFileNames, QStringList{QStringLiteral("s_p0.pcf")});
    EXPECT_EQ(walker.RegionFileNames, (QStringList{QStringLiteral("p0_r0.acf"), QStringLiteral("p0_r1.acf")}));
    std::int64_t content = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].Bytes, rcf.Members()[i].Bytes);
        content += members[i].Bytes.size();
    }
    // Content size is the sum of the member files alone, without header and entries.
    EXPECT_EQ(rcf.GetContentSize(), content);
    // These names were empty in the input and are filled in by the build.
    EXPECT_EQ(screen.Programs[0].CardFileName, QStringLiteral("s_p0.pcf"));
    EXPECT_EQ(screen.Programs[0].Regions[1].CardFileName, QStringLiteral("p0_r1.acf"));
    // The program list: fixed length 600 s, then the two names.
    EXPECT_TRUE(SameBytes(members[0].Bytes.mid(12, 20), Hex("58020000 000000000000000000000000 0000 0000")));
}

// Reaches the same outcome in two ways: region 0 is marked empty, and the builder for region 1
// returns nothing. Neither gets a file in the container.
TEST_F(ContainerTest, EmptyRegionsAndBuildersWithoutResultLeaveNoMember)
{
    TCardScreen screen = OneProgramScreen();
    screen.Programs[0].Regions[0].IsEmpty = true;
    auto silent = Pages(QStringLiteral("r1"), 1);
    silent->NoResult = true;
    screen.Programs[0].Regions[1].Subject = silent;
    RCFBinaryFile rcf(screen, {});
    EXPECT_EQ(rcf.MemberNames(), (QStringList{QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf")}));
    TCardFileWalker walker;
    walker.WalkContainer(rcf.ToBytes());
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(walker.RegionFileNames.size(), 2); // still named in the program file
}

TEST_F(ContainerTest, SecondCopyDiffersOnlyInPixelWordOrder)
{
    TCardScreen screen = OneProgramScreen();
    screen.Programs[0].EnabledDynamicBackground = true;
    // The border together with the dynamic background adds one more member, which raises the count
    // from four to five.
    screen.Programs[0].FlashBorder = {true, 2, 0, true, 3, 9};
    screen.Context.Services = BorderServices(8, 2);
    RCFBinaryFile rcf(screen, {true, false});
    ASSERT_EQ(rcf.Members().size(), 5u);
    EXPECT_EQ(rcf.MemberNames()[2], QStringLiteral("s_p0_b.bcf"));
    // Counts differing bytes, so that two identical copies cannot pass the comparison unnoticed.
    int swapped = 0;
    for (const auto &m : rcf.Members()) {
        ASSERT_EQ(m.Bytes.size(), m.SecondBytes.size()) << m.Name.toStdString();
        for (qsizetype i = 0; i < m.Bytes.size(); ++i)
            if (m.Bytes[i] != m.SecondBytes[i]) {
                // a differing byte belongs to a word whose two bytes swapped places
                const qsizetype pair = (i % 2) ? i - 1 : i + 1;
                EXPECT_EQ(m.Bytes[i], m.SecondBytes[pair]) << m.Name.toStdString() << " at " << i;
                ++swapped;
            }
    }
    EXPECT_GT(swapped, 0);
    const QByteArray big = rcf.ToBytes();
    // Switches the same object to its other copy without building again, which is why both
    // containers must have the same length and pass the walker.
    rcf.SetWriteSecondCopy(true);
    const QByteArray little = rcf.ToBytes();
    EXPECT_EQ(big.size(), little.size());
    for (const QByteArray &container : {big, little}) {
        TCardFileWalker walker;
        walker.WalkContainer(container);
        EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ContainerTest, ScreenWithoutProgramsAndBadRegions)
{
    TCardScreen empty;
    RCFBinaryFile rcf(empty, {});
    ASSERT_EQ(rcf.Members().size(), 1u);
    EXPECT_TRUE(SameBytes(rcf.Members()[0].Bytes, Hex("434346 01 0c000000 0000 0000")));
    // Header, one entry and the 12-byte list with no programs: 44 bytes.
    EXPECT_EQ(rcf.ToBytes().size(), 12 + 20 + 12);

    TCardScreen badKind = OneProgramScreen();
    // The error is expected to name the region and also its program.
    badKind.Programs[0].Regions[1].Kind = 9;
    try {
        RCFBinaryFile build(badKind, {});
        FAIL() << "a region kind outside the table must stop the build";
    } catch (const ECardFileError &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("不支持的区域类型。")));
        EXPECT_TRUE(e.Text().contains(QStringLiteral("r1")));
        EXPECT_TRUE(e.Text().contains(QStringLiteral("节目“program”"))) << "region names repeat across programs";
    }
}

// Each build carries its own byte order: two jobs at once never see each other's choice.
TEST_F(ContainerTest, ConcurrentBuildsKeepTheirOwnOptions)
{
    // Each call creates its own screen, because a build writes file names into it and a shared one
    // would be changed by several threads.
    auto build = [](bool bigEndian) {
        TCardScreen screen = OneProgramScreen();
        return RCFBinaryFile(screen, {false, bigEndian}).ToBytes();
    };
    // If both orders gave the same bytes, the comparison at the end could not show a mix-up.
    const QByteArray little = build(false), big = build(true);
    ASSERT_NE(little, big);
    // Sized before the threads start and not resized after, so each thread can write its own
    // element without a lock.
    std::vector<QByteArray> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] {
            // Repeating the build makes the jobs overlap for longer; only the last result is kept.
            // Odd indexes use big endian. The index is captured by value, since the loop variable
            // changes while threads run.
            for (int n = 0; n < 5; ++n)
                results[i] = build(i % 2 == 1);
        });
    for (auto &t : threads)
        t.join();
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], i % 2 ? big : little) << i;
}

TEST(ProgramList, Schedules)
{
    TCardProgram timed;
    timed.PlayMode = 2;
    // Bit 0 is Sunday and bit 6 Saturday: 0x01 + 0x40 = 0x41.
    timed.PlayWeekDays = 0x41; // Sunday and Saturday
    timed.StartDateTime = QDateTime(QDate(2026, 1, 31), QTime(6, 0, 0));
    timed.EndDateTime = QDateTime(QDate(2026, 2, 1), QTime(18, 30, 0));
    TCardProgram contentLength;
    contentLength.HeartInterval = 600; // not used in mode 0
    TCardScreen screen;
    screen.Programs = {timed, contentLength};
    const QByteArray ccf = CCFBinaryFile(screen).ToBytes();
    // Each program adds a 52-byte entry to the 12-byte header.
    ASSERT_EQ(ccf.size(), 12 + 2 * 52);
    // Years are stored low byte first, so 2026 = 0x07EA appears as ea07; then come month, day,
    // weekday mask, hour, minute and second. The end time 18:30:00 reads 12 1e 00. The two file
    // names follow, each padded with zeros to 16 bytes.
    EXPECT_TRUE(SameBytes(ccf.mid(12, 52), Hex("ea07 01 1f 41 06 00 00  ea07 02 01 41 12 1e 00  0100 0000"
                                               "735f70302e706366 0000000000000000"
                                               "735f70305f622e626366 000000000000")));
    // The second entry starts at 12 + 52 = 64. Its first 20 bytes stay zero although an interval
    // was set.
    EXPECT_TRUE(SameBytes(ccf.mid(64, 20), QByteArray(20, '\0')));
}

} // namespace
