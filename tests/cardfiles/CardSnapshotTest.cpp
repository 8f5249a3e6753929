/*
 * Takes a screen model through its snapshot into card files and back, checking bytes and restored
 * values. Each test starts from the fixture's two-program screen. One path runs from TLedFactory
 * through TCardScreen to RCFBinaryFile, with the file names then applied to the model; the other
 * runs from the monitor settings through TScfSource to SCFBinaryFile, whose parsed bytes fill a
 * second model.
 */
#include "CardBytes.h"
#include "CardFileWalker.h"
#include "uCardFileError.h"
#include "uCardSnapshot.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "content/uRCFBinaryFile.h"
#include "regions/uRegionFactory.h"
#include "regions/uRegionFlashBorder.h"
#include "regions/uRegionInfo.h"
#include "config/uScanSetInfo.h"
#include "config/uSystemConfigHandler.h"
#include "matrices/uTypeMatrixPickerManager.h"

namespace {

// A screen of the model with two programs: the first with a flash border and two
// regions, one of them marked empty, the second without regions.
class CardSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is one shared instance, so it is cleared before each test to keep earlier
        // tests from influencing this one.
        TypeMatrixPickerManager::Instance().Clear();
        TMonitorInfo &m = screen.MonitorInfo();
        m.SetName(QStringLiteral("hall"));
        m.SetWidth(128);
        m.SetHeight(32);
        // Colour mode 1 is what the tests below expect to give two colour planes.
        m.SetColorMode(1);
        TNetWorkParameterInfo &net = m.CommunicationParameter().NetWorkParameter();
        net.SetIp(QStringLiteral("10.20.30.40"));
        net.SetSubnetMask(QStringLiteral("255.255.255.0"));
        net.SetGateway(QStringLiteral("10.20.30.1"));
        net.SetPort(5050);
        for (int i = 0; i < 2; ++i)
            screen.Programs().Add(screen.NewProgram());
        TProgramInfo &first = screen.Programs().GetItem(0);
        first.SetPlayMode(1);
        first.SetHeartInterval(30);
        first.GetFlashBorderOf();
        // The loop marks both regions empty. Index 1 therefore holds kind 2, which the first test
        // relies on.
        for (int kind : {0, 2}) {
            auto region = TRegionFactory::Create(kind, 32, 128);
            region->SetIsEmpty(true);
            first.Regions().Add(std::move(region));
        }
    }

    TLedFactory screen;
};

TEST_F(CardSnapshotTest, ScreenCompilesAndNamesComeBack)
{
    TCardScreen snapshot = TCardSnapshot::ScreenOf(screen);
    EXPECT_EQ(snapshot.Name, QStringLiteral("hall"));
    EXPECT_EQ(snapshot.PlaneCount(), 2);
    ASSERT_EQ(snapshot.Programs.size(), 2u);
    EXPECT_EQ(snapshot.Programs[0].HeartInterval, 30u);
    ASSERT_EQ(snapshot.Programs[0].Regions.size(), 2u);
    EXPECT_EQ(snapshot.Programs[0].Regions[1].Kind, 2);
    EXPECT_TRUE(snapshot.Programs[0].Regions[0].IsEmpty);

    RCFBinaryFile rcf(snapshot, {});
    // The empty regions add no member of their own: only the program list and the two program
    // files are expected.
    EXPECT_EQ(rcf.MemberNames(), (QStringList{QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf"),
                                              QStringLiteral("s_p1.pcf")}));
    TCardFileWalker walker;
    walker.WalkContainer(rcf.ToBytes());
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();

    TCardSnapshot::ApplyCardFileNames(snapshot, screen);
    EXPECT_EQ(screen.CardFileName(), QStringLiteral("ALL.ccf"));
    EXPECT_EQ(screen.Programs().GetItem(1).CardFileName(), QStringLiteral("s_p1.pcf"));
    EXPECT_EQ(screen.Programs().GetItem(0).BackgroundCardFileName(), QStringLiteral("s_p0_b.bcf"));
    // The region gets its card file name although the container holds no such member.
    EXPECT_EQ(screen.Programs().GetItem(0).Regions()[1]->CardFileName(), QStringLiteral("p0_r1.acf"));
}

TEST_F(CardSnapshotTest, ProgramBorderThroughTheRealPatternsAndFilter)
{
    TProgramInfo &first = screen.Programs().GetItem(0);
    // The getter hands out a const reference, and the test has to change the border the program
    // itself holds, not a copy, for the snapshot to see it.
    TRegionFlashBorder &border = const_cast<TRegionFlashBorder &>(first.GetFlashBorderOf());
    border.SetStyleIndex(3);
    border.SetEnabled(true);
    border.SetDirection(3);
    // With a thickness of zero the size check at the end would prove nothing about the border
    // frames.
    ASSERT_GT(border.GetThickness(), 0);
    TCardScreen snapshot = TCardSnapshot::ScreenOf(screen);
    RCFBinaryFile rcf(snapshot, {});
    // Member 0 is the program list, so index 1 is the first program's file.
    const QByteArray pcf = rcf.Members()[1].Bytes;
    EXPECT_EQ(static_cast<quint8>(pcf[16]), 64); // pattern width
    EXPECT_EQ(static_cast<quint8>(pcf[17]), border.GetThickness());
    // The top bit of this byte is the one the walker takes as the sign of a border.
    EXPECT_EQ(static_cast<quint8>(pcf[19]), 0xA1);
    // four frames of two planes: 64 x t and t x 64, rows padded to 16
    const int t = border.GetThickness();
    // For t = 1 a wide frame takes 64 / 8 = 8 bytes per plane and a tall one 16 * 64 / 8 = 128, so
    // two of each in two planes make 2 * (16 + 256) = 544. The formula holds for t up to 16, where
    // a tall row still fits in one word.
    const qsizetype frames = qsizetype{2} * (2 * (64 * t / 8) + 2 * (16 * 64 / 8));
    EXPECT_EQ(pcf.size(), 20 + 2 * 16 + frames);
}

TEST_F(CardSnapshotTest, ScreenParametersAndReadBack)
{
    QList<TScanSetInfo> sets{TScanSetInfo::BuiltIn(), TScanSetInfo(QStringLiteral("b"), 8, 16, 4, 0x8000, 1, 2, false)};
    // Index 1 picks the second set, so the bytes checked below come from its values and not from
    // the built-in set.
    screen.MonitorInfo().SetScanSetIndex(1, sets);
    TSystemConfigHandler config;
    const TScfSource source = TCardSnapshot::ScfSourceOf(screen.MonitorInfo(), sets, config);
    const QByteArray scf = SCFBinaryFile(source, false).ToBytes();
    // The chosen set's 8, 16 and 4 appear as 16, 8 and 4: the first two change places in the file.
    EXPECT_EQ(scf.mid(30, 4), Hex("10 08 04 00"));
    EXPECT_EQ(scf.mid(40, 6), Hex("0a141e280000"));
    EXPECT_EQ(U16(scf, 76), 1);

    // A separate model receives the read-back, so the fixture's own settings cannot satisfy the
    // checks below.
    TLedFactory other;
    TCardSnapshot::ApplyScfReadBack(SCFBinaryFile::Parse(scf, -1, int(sets.size())), other.MonitorInfo(), sets);
    EXPECT_EQ(other.MonitorInfo().Width(), 128);
    EXPECT_EQ(other.MonitorInfo().ColorMode(), 1);
    EXPECT_EQ(other.MonitorInfo().ScanSetIndex(), 1);
    EXPECT_EQ(other.MonitorInfo().CommunicationParameter().NetWorkParameter().Port(), 5050);

    // No scan-set list loaded: the file cannot be made whole.
    EXPECT_THROW(SCFBinaryFile(TCardSnapshot::ScfSourceOf(screen.MonitorInfo(), {}, config), false),
                 ECardFileError);
}

} // namespace
