/*
 * Checks the bytes of the SCF, SEF and DCF files against layouts worked out by hand, and that
 * unusable input ends in an error. Screen supplies a valid SCF source that the tests build from
 * directly or change in a copy. The SCF tests also run the other way, parsing built bytes back
 * into settings, and cover files based on one saved by the wizard. The SEF and DCF tests check a
 * replaced header and the flag word.
 */
#include "CardBytes.h"
#include "uCardFileError.h"
#include "files/uDCFBinaryFile.h"
#include "files/uSCFBinaryFile.h"
#include "files/uSEFBinaryFile.h"
#include "files/uSefBody.h"

#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace ScreenFilesTests {

namespace {

TScfSource Screen()
{
    TScfSource s;
    s.Width = 1024;
    s.Height = 128;
    s.ColorMode = 2;
    s.ColorGrayed = 1;
    s.DotFrequency = 3;
    s.LineBlanking = 20;
    s.InterlaceControl = 1;
    s.Ip = QStringLiteral("10.20.30.40");
    s.SubnetMask = QStringLiteral("255.255.255.0");
    s.Gateway = QStringLiteral("10.20.30.1");
    s.Port = 5050;
    s.ScanSetIndex = 2;
    s.ScanSet = TScfScanSet{16, 8, 4, 1, 0x8000};
    return s;
}

TEST(ScfFile, ConfigurationScanSetLayout)
{
    // The file is 78 bytes (0x4e), numbers low byte first: port 5050 is 0x13BA, written ba13. The
    // scan set is split up, with four bytes before the colour byte and its 0x8000 as the bit
    // control word at 38.
    const QByteArray expected = Hex("534346 01 4e000000 0000"
                                    "00000000000000000000000000000000"
                                    "0004 8000" // 1024 x 128
                                    "10 08 04 01 2b 03 14 01"
                                    "0080" // bit control
                                    "0a141e280000 ffffff000000 0a141e010000"
                                    "ba13"
                                    "000000000000 0000 000000000000 0000"
                                    "0200");
    EXPECT_TRUE(SameBytes(SCFBinaryFile(Screen(), false).ToBytes(), expected));
    // The second constructor argument adds 0x0400 to the bit control word.
    EXPECT_EQ(U16(SCFBinaryFile(Screen(), true).ToBytes(), 38), 0x8400);
}

TEST(ScfFile, ColourByte)
{
    // The lowest bits hold the colour count, mode + 1: mode 2 ends in 3 (0x2B), mode 1 in 2
    // (0x42). In mode 0 the grey value has no effect, so 0 and 7 both give 0x01.
    struct Case
    {
        int mode, grey;
        int byte;
    } cases[] = {{2, 1, 0x2B}, {1, 2, 0x42}, {0, 0, 0x01}, {0, 7, 0x01}};
    for (const Case &c : cases)
        EXPECT_EQ(SCFBinaryFile::ColorByte(c.mode, c.grey), c.byte) << c.mode << "/" << c.grey;
}

TEST(ScfFile, RefusesWhatItCannotBuildWhole)
{
    struct Case
    {
        const char *what;
        std::function<void(TScfSource &)> spoil;
    } cases[] = {
        {"no scan set", [](TScfSource &s) { s.ScanSet.reset(); }},
        {"address with five parts", [](TScfSource &s) { s.Ip = QStringLiteral("1.2.3.4.5"); }},
        {"address number above 255", [](TScfSource &s) { s.Gateway = QStringLiteral("10.0.0.256"); }},
        {"host name", [](TScfSource &s) { s.SubnetMask = QStringLiteral("card.local"); }},
        {"dot frequency above a byte", [](TScfSource &s) { s.DotFrequency = 300; }},
        {"missing wizard file", [](TScfSource &s) { s.UserScanSet = true; s.UserScfFile = QStringLiteral("/nonexistent/a.SCF"); }},
    };
    for (const Case &c : cases) {
        TScfSource s = Screen();
        c.spoil(s);
        // Construction and ToBytes sit in one lambda, so an error from either step counts.
        EXPECT_FALSE(ErrorOf([&] { SCFBinaryFile(s, false).ToBytes(); }).isEmpty()) << c.what;
    }
}

TEST(ScfFile, UserScanSetKeepsTheWizardFile)
{
    QTemporaryDir dir;
    QByteArray wizard(78, '\0');
    // Every byte after the header gets its own value, 0x8A to 0xCD, so a byte that is moved or
    // overwritten shows up.
    for (int i = 10; i < 78; ++i)
        wizard[i] = static_cast<char>(0x80 + i);
    wizard.replace(0, 10, Hex("534346 01 4e000000 0000"));
    const QString path = dir.filePath(QStringLiteral("set.SCF"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wizard);
    f.close();

    TScfSource s = Screen();
    s.UserScanSet = true;
    s.ScanSet.reset(); // the configuration list is not consulted for a user set
    s.UserScfFile = path;
    const QByteArray scf = SCFBinaryFile(s, true).ToBytes();
    ASSERT_EQ(scf.size(), 78);
    QByteArray expected = wizard;
    // Only these ranges change: 16 zero bytes, the screen size, then colour, dot frequency and
    // blanking. Addresses and port stay the wizard's, not those of Screen. The word at 38 is
    // 0xA7A6 and already contains the 0x0400 that the true argument stands for.
    expected.replace(10, 16, QByteArray(16, '\0'));
    expected.replace(26, 4, Hex("0004 8000"));
    expected.replace(34, 3, Hex("2b 03 14"));
    EXPECT_TRUE(SameBytes(scf, expected));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(wizard.left(70));
    f.close();
    EXPECT_FALSE(ErrorOf([&] { SCFBinaryFile(s, false); }).isEmpty());
}

TEST(ScfFile, ReadBackIsCheckedBeforeUse)
{
    QByteArray reply = SCFBinaryFile(Screen(), false).ToBytes();
    TScfReadBack r = SCFBinaryFile::Parse(reply, 3, 6);
    EXPECT_EQ(r.Width, 1024);
    EXPECT_EQ(r.ColorMode, 2);
    EXPECT_EQ(r.ColorGrayed, 1);
    EXPECT_EQ(r.Ip, QStringLiteral("10.20.30.40"));
    EXPECT_EQ(r.Port, 5050);
    EXPECT_EQ(r.ScanSetIndex, 2);

    QByteArray user = reply;
    // The index at the end of the file is still 2, but this byte makes it count from the end of
    // the configuration sets: 3 + 2 = 5.
    user[38] = 0x10; // user number 2 after three configuration sets
    EXPECT_EQ(SCFBinaryFile::Parse(user, 3, 6).ScanSetIndex, 5);

    SCFBinaryFile reader;
    reader.SetScanSetLimits(3, 6);
    reader.LoadFromBytes(user);
    // Stops the test here if nothing was parsed, because the next line dereferences the optional.
    ASSERT_TRUE(reader.ReadBack().has_value());
    EXPECT_EQ(reader.ReadBack()->ScanSetIndex, 5);

    QByteArray badColour = reply;
    badColour[34] = 0x28; // colour count 0
    EXPECT_FALSE(ErrorOf([&] { SCFBinaryFile::Parse(badColour, 3, 6); }).isEmpty());
    EXPECT_FALSE(ErrorOf([&] { SCFBinaryFile::Parse(reply.left(77), 3, 6); }).isEmpty());
    EXPECT_FALSE(ErrorOf([&] { SCFBinaryFile::Parse(user, -1, 6); }).isEmpty());
    EXPECT_FALSE(ErrorOf([&] { SCFBinaryFile::Parse(user, 4, 6); }).isEmpty()); // 2 + 4 outside
}

TEST(SefFile, WrapsTheWizardFileUnderAFreshHeader)
{
    TSefBody body;
    body.SetSetNumber(7);
    QByteArray saved = body.Bytes();
    // Byte 8 lies in the ten header bytes, so it must come out as zero, while everything from byte
    // 10 on is kept.
    saved[8] = 0x55; // whatever the saved header held
    const QByteArray sent = SEFBinaryFile(saved).ToBytes();
    ASSERT_EQ(sent.size(), 548);
    EXPECT_EQ(sent.left(10), Hex("534546 01 24020000 0000"));
    EXPECT_EQ(sent.mid(10), saved.mid(10));
    EXPECT_EQ(U16(sent, 540), 7);
    EXPECT_FALSE(ErrorOf([&] { SEFBinaryFile(saved.left(500)); }).isEmpty());
    EXPECT_FALSE(ErrorOf([&] { SEFBinaryFile(QStringLiteral("/nonexistent/x.SEF")); }).isEmpty());
}

TEST(DcfFile, FlagsAndRecords)
{
    TDcfSource d;
    d.BrightValue = 9;
    d.AutoBright = true;
    d.EnableAutoOpenScreen = true;
    d.AutoOpenScreenTime = QTime(8, 30, 0);
    d.AutoCloseScreenTime = QTime(22, 0, 15);
    // Qt numbers Sunday as 7, but the record stores 0 for it, the byte after 0c 0d. The open and
    // close times leave their date bytes zero.
    d.Timing = QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3)); // a Sunday
    EXPECT_TRUE(SameBytes(DCFBinaryFile(d).ToBytes(),
                          Hex("444346 01 2a000000 0000"
                              "0000 0900 f03f f03f"
                              "0000 000000 081e00"
                              "0000 000000 16000f"
                              "ea07 0c 0d 00 01 02 03")));
    struct Case
    {
        int bright, timing, oc;
        bool autoBright, autoOpen;
        int flags;
    } cases[] = {
        {2, 0, 0, true, false, 0x0180},
        {2, 2, 0, true, false, 0x01C8},
        {2, 0, 0, false, false, 0x0080},
        {0, 0, 2, false, true, 0x0030},
        {0, 0, 2, false, false, 0x0000},
        {1, 1, 1, true, true, 0x0000},
    };
    for (const Case &c : cases) {
        TDcfSource s;
        s.BrightnessStatus = static_cast<std::uint8_t>(c.bright);
        s.TimingStatus = static_cast<std::uint8_t>(c.timing);
        s.OcStatus = static_cast<std::uint8_t>(c.oc);
        s.AutoBright = c.autoBright;
        s.EnableAutoOpenScreen = c.autoOpen;
        EXPECT_EQ(DCFBinaryFile::Flags(s), c.flags);
        EXPECT_EQ(U16(DCFBinaryFile(s).ToBytes(), 10), c.flags);
    }
}

} // namespace

} // namespace ScreenFilesTests
