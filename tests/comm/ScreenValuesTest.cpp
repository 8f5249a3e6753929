// The copies of a screen that work on other threads starts from (the screen-parameter file's
// source, the matrix builds' screen, the content snapshot and the card commands' snapshot)
// carry one record of the screen's values, filled in one place.
#include "manager/uScreenSnapshot.h"
#include "uCardSnapshot.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uScreenValues.h"
#include "config/uScanSetInfo.h"
#include "config/uSystemConfigHandler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

// gtest finds this printer by argument-dependent lookup, so it stands in the global namespace
// beside the record's type and not in the unnamed namespace below. Without it a failed comparison
// would not show readable values. The int casts print the two settings as numbers, where a
// byte-sized type would go out as a character. A value added to the record has to be added here
// too before a failure shows it.
void PrintTo(const TScreenValues &v, std::ostream *os)
{
    *os << v.Name.toStdString() << ' ' << v.Width << 'x' << v.Height << " colour " << v.ColorMode << " grey "
        << v.ColorGrayed << " gamma " << v.GammaReviseValue << " card " << v.CardModel.toStdString() << " dots "
        << v.DotFrequency << " blanking " << v.LineBlanking << " interlace " << v.InterlaceControl << ' '
        << v.Ip.toStdString() << '/' << v.SubnetMask.toStdString() << " via " << v.Gateway.toStdString() << ':'
        << v.Port << " scan set " << v.ScanSetIndex << (v.UserScanSet ? " (user)" : "") << " delay " << v.Delay
        << " frame " << v.FrameLength << " open " << int(v.OpenScreen) << " clock "
        << v.Timing.toString(Qt::ISODate).toStdString() << " auto bright " << int(v.AutoBright) << " bright "
        << v.BrightValue << " schedule " << v.ScheduleText.toStdString();
}

namespace {

// A value added to the record reaches every copy because each copy is the record.
// clang-format off
static_assert(std::is_base_of_v<TScreenValues, TScfSource> && std::is_base_of_v<TScreenValues, TMatrixScreen>
              && std::is_base_of_v<TScreenValues, TCardScreen> && std::is_base_of_v<TScreenValues, TScreenSnapshot>);
// clang-format on

TEST(ScreenValuesTest, EveryCopyOfAScreenCarriesAllItsValues)
{
    // The factory owns the screen and the test only holds references into it, so each setter below
    // changes the one screen that the copies are later taken from. The factory has to live until
    // the last check.
    TLedFactory factory;
    TMonitorInfo &m = factory.MonitorInfo();
    m.SetName(QStringLiteral("hall"));
    m.SetWidth(192);
    m.SetHeight(48);
    m.SetColorMode(2);
    m.SetColorGrayed(2);
    m.SetGammaReviseValue(2.2f);
    m.ControlCardInfo().SetModel(QStringLiteral("Z7"));
    m.SetUseAutoDotFrequency(false);
    m.SetDotFrequency(3);
    m.SetUseAutoLineBlanking(false);
    m.SetLineBlanking(7);
    m.SetInterlaceControl(1);
    TCommunicationParameter &communication = m.CommunicationParameter();
    TNetWorkParameterInfo &network = communication.NetWorkParameter();
    network.SetIp(QStringLiteral("127.0.0.9"));
    network.SetSubnetMask(QStringLiteral("255.255.0.0"));
    network.SetGateway(QStringLiteral("127.0.0.1"));
    network.SetPort(5151);
    communication.SetDelay(9);
    communication.SetFrameLength(256);
    // The user set gets its UserIndex before it goes into the list, because the list holds a copy
    // and would not see a later change. Index 1 then picks this second entry, not the built-in one
    // at index 0, which is what moves both ScanSetIndex and UserScanSet away from their defaults.
    TScanSetInfo user(QStringLiteral("wizard"), 8, 16, 4, 0x8000, 1, 2, false);
    user.UserIndex = 0;
    const QList<TScanSetInfo> sets{TScanSetInfo::BuiltIn(), user};
    m.SetScanSetIndex(1, sets);
    // No setter here names the schedule text, yet the check below wants it to differ from its
    // default, so TScreenValues::Of has to fill it from the screen itself.
    TDisplayInfo &display = m.DisplayInfo();
    display.SetOpenScreen(0);
    display.SetTiming(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    display.SetAutoBright(1);
    display.SetBrightValue(11);

    // The yardstick for the comparisons below. It is a value taken once, so it has to come after
    // the last setter; a change made to the screen later would not reach it.
    const TScreenValues values = TScreenValues::Of(m);
    // Every value away from its default, so a copy that missed one would differ.
    const TScreenValues defaults;
    // Takes a pointer to a member of whatever type and compares that one field in both records, so
    // a single lambda serves strings, numbers and times alike.
    const auto differs = [&](auto TScreenValues::*field) { return values.*field != defaults.*field; };
    // The chain stops at the first field that still has its default and does not say which one it
    // was, so the whole record is printed for the reader to find it. A new field must be added to
    // this list by hand: left at its default in the yardstick, it would compare equal even in a
    // copy that had lost it.
    EXPECT_TRUE(differs(&TScreenValues::Name) && differs(&TScreenValues::Width) && differs(&TScreenValues::Height)
                && differs(&TScreenValues::ColorMode) && differs(&TScreenValues::ColorGrayed)
                && differs(&TScreenValues::GammaReviseValue) && differs(&TScreenValues::CardModel)
                && differs(&TScreenValues::DotFrequency) && differs(&TScreenValues::LineBlanking)
                && differs(&TScreenValues::InterlaceControl) && differs(&TScreenValues::Ip)
                && differs(&TScreenValues::SubnetMask) && differs(&TScreenValues::Gateway)
                && differs(&TScreenValues::Port) && differs(&TScreenValues::ScanSetIndex)
                && differs(&TScreenValues::UserScanSet) && differs(&TScreenValues::Delay)
                && differs(&TScreenValues::FrameLength) && differs(&TScreenValues::OpenScreen)
                && differs(&TScreenValues::Timing) && differs(&TScreenValues::AutoBright)
                && differs(&TScreenValues::BrightValue) && differs(&TScreenValues::ScheduleText))
        << ::testing::PrintToString(values);

    // Cuts a copy down to its TScreenValues part. The comparison and the printer then work on the
    // record alone, and whatever the derived types add plays no part.
    const auto record = [](const TScreenValues &copy) { return copy; };
    TSystemConfigHandler config;
    EXPECT_EQ(record(TCardSnapshot::ScfSourceOf(m, sets, config)), values) << "the screen-parameter file";
    EXPECT_EQ(record(TCardSnapshot::MatrixContextOf(m).Screen), values) << "the matrix builds";
    // This snapshot carries the record twice, once as its own base and once in the screen of its
    // build context, so both are compared.
    const TCardScreen content = TCardSnapshot::ScreenOf(factory);
    EXPECT_EQ(record(content), values) << "the content snapshot";
    EXPECT_EQ(record(content.Context.Screen), values) << "the content snapshot's builds";
    const TScreenSnapshot commands = TScreenSnapshot::Take(m);
    EXPECT_EQ(record(commands), values) << "the card commands";
    // This compares addresses: the snapshot must point at the very screen it was taken from, not
    // at a copy. The pointer is therefore only good while that screen lives.
    EXPECT_EQ(commands.Screen, &m);
}

} // namespace
