/*
 * Tests the wizard's working copies of a scan set: the SEF and SCF files and the preview block
 * sent to the card. Load reads the two files from a folder and falls back to defaults when they
 * are missing or malformed, setters change the SEF in memory, and WriteWorkingFiles puts both
 * files back. The tests read single bytes and words at fixed offsets, so they hold the file layout
 * in place. GeometryProblem is checked separately, on values set directly in memory.
 */
#include "uWizardImages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace WizardImagesTests {

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads a little-endian word, so bytes 00 04 give 1024. The casts matter because char may be
// signed, and a byte such as 0x80 would otherwise turn negative and spoil the upper bits.
int Word(const QByteArray &bytes, int at)
{
    return std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
}

TEST(WizardImagesTest, EmptyFolderStartsFromTheDefaults)
{
    QTemporaryDir folder;
    TWizardImages images(folder.path());
    images.Load();
    const TSefBody &sef = images.Sef();
    // By default the trace and the line order are the identity: each position maps to itself.
    EXPECT_EQ(sef.Point(0), 0);
    EXPECT_EQ(sef.Point(255), 255);
    EXPECT_EQ(sef.LineOrder(15), 15);
    EXPECT_EQ(sef.Rows(), 16);
    EXPECT_EQ(sef.Wiring(), 1);
    EXPECT_EQ(sef.ModuleWidth(), 32);
    EXPECT_EQ(sef.SetNumber(), 5);
    const QByteArray &scf = images.Scf();
    EXPECT_EQ(Word(scf, 26), 1024);
    EXPECT_EQ(Word(scf, 28), 128);
    EXPECT_EQ(scf[30], 16);
    EXPECT_EQ(scf[31], 16);
    EXPECT_EQ(scf[32], 8);
    EXPECT_EQ(scf[34], 2);
    EXPECT_EQ(scf[35], 1);
    EXPECT_EQ(scf[36], 20);
    EXPECT_EQ(scf[37], 0);
    EXPECT_EQ(Word(scf, 38), 0x8000);
    EXPECT_EQ(Word(scf, 76), 5);
    const PreviewBlock &preview = images.Preview();
    EXPECT_EQ(preview.MarkerByte(), 0xA5);
    EXPECT_EQ(preview.Rows(), 16);
    EXPECT_EQ(preview.Wiring(), 1);
    EXPECT_EQ(preview.Colours(), 2);
}

TEST(WizardImagesTest, MalformedWorkingFilesGiveDefaults)
{
    QTemporaryDir folder;
    TWizardImages images(folder.path());
    TSefBody sef;
    // Eight rows differ from the default 16, so the row count alone shows whether the file was
    // taken or refused.
    sef.SetRows(8);
    sef.SetFlags(TSefBody::NoRowDecoder | TSefBody::DataInverted);
    QByteArray wrongLength = sef.Bytes();
    // The stored size 548 is 0x0224, with 24 in byte 4. Writing 25 there claims 549 bytes for a
    // body of 548.
    wrongLength[4] = 0x25;
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        int Rows;
    } cases[] = {
        {"whole and sound", sef.Bytes(), 8},
        {"length field not 548", wrongLength, 16},
        {"short file", sef.Bytes().left(300), 16},
        {"rows beyond 32", QByteArray(sef.Bytes()).replace(TSefBody::RowsOffset, 1, "\x40"), 16},
    };
    for (const auto &c : cases) {
        Write(images.SefFile(), c.Bytes);
        images.Load();
        EXPECT_EQ(images.Sef().Rows(), c.Rows) << c.Name;
    }
    // The SCF of a new set takes decoder and polarity from the SEF it goes with.
    Write(images.SefFile(), sef.Bytes());
    // The header announces 0x4E = 78 bytes but the file has 8, so the SCF is built anew.
    Write(images.ScfFile(), QByteArray("SCF\x01\x4E\0\0\0", 8));
    images.Load();
    EXPECT_EQ(images.Scf()[37], 1);
    // 0x9000 is the default 0x8000 with 0x1000 added for inverted data. Byte 37, zero by default,
    // is 1 for the missing row decoder.
    EXPECT_EQ(Word(images.Scf(), 38), 0x9000);
    EXPECT_EQ(images.Preview().Flags(), PreviewBlock::NoRowDecoder | PreviewBlock::DataInverted);
}

TEST(WizardImagesTest, WritesExactlyOneWholeFileEach)
{
    QTemporaryDir folder;
    TWizardImages images(folder.path());
    // Both files are far too long and have no valid header, so Load must start from defaults, and
    // the write must also cut the files to size.
    Write(images.SefFile(), QByteArray(4000, 'x'));
    Write(images.ScfFile(), QByteArray(4000, 'y'));
    images.Load();
    images.Sef().SetModuleWidth(16);
    ASSERT_TRUE(images.WriteWorkingFiles());
    const QByteArray sef = ReadAll(images.SefFile());
    const QByteArray scf = ReadAll(images.ScfFile());
    ASSERT_EQ(sef.size(), 548) << "an old longer file leaves no tail";
    ASSERT_EQ(scf.size(), 78);
    EXPECT_EQ(sef, images.Sef().Bytes());
    EXPECT_TRUE(sef.startsWith(QByteArray("SEF\x01\x24\x02\0\0\0\0", 10)));
    EXPECT_TRUE(scf.startsWith(QByteArray("SCF\x01\x4E\0\0\0\0\0", 10)));
    // The untouched default holds 1024 and 128 in the words at 26 and 28. A written SCF follows
    // the SEF instead, here with a module width of 16.
    EXPECT_EQ(Word(scf, 26), 16) << "one module wide";
    EXPECT_EQ(Word(scf, 28), 16);
    // The user mark is the bit 0x10, added to the default 0x8000.
    EXPECT_EQ(Word(scf, 38), 0x8010) << "marked as a user scan set";
}

TEST(WizardImagesTest, GeometryTheTracingCannotUseIsNamed)
{
    QTemporaryDir folder;
    TWizardImages images(folder.path());
    // A reference to the body inside images, so the setters below change what GeometryProblem
    // looks at.
    TSefBody &sef = images.Sef();
    // clang-format off
    const struct
    {
        int W, E, Wr, R;
        bool Usable;
    } cases[] = {
        {32, 0, 1, 16, true}, {64, 0, 4, 32, true},  {32, 0, 1, 32, false}, // 32 lines per group
        {64, 0, 8, 16, false}, {32, 0, 3, 16, false}, {8, 0, 9, 8, false},  // 512 dots; 16 % 3; Wr > R
        {60, 4, 4, 32, true},
    };
    // clang-format on
    for (const auto &c : cases) {
        sef.SetModuleWidth(std::uint8_t(c.W));
        sef.SetEmptyDots(std::uint8_t(c.E));
        sef.SetWiring(std::uint8_t(c.Wr));
        sef.SetRows(std::uint8_t(c.R));
        EXPECT_EQ(images.GeometryProblem().isEmpty(), c.Usable) << c.W << "+" << c.E << " x " << c.Wr << ", R " << c.R;
    }
}

} // namespace

} // namespace WizardImagesTests
