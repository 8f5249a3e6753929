/*
 * Checks card file layouts byte by byte with small hand-made programs and a test background
 * builder, without going through the screen model. Program files are compared with literal bytes,
 * border records are built for a table of settings, and the background file's offsets are followed
 * from its header to the first path step. The shared picker is tested for handing out builders by
 * type and for naming the class it lacks.
 */
#include "CardBytes.h"
#include "CardFileWalker.h"
#include "TestMatrices.h"
#include "uCardFileError.h"
#include "content/uPCFBinaryFile.h"
#include "regionfiles/uBCFBinaryFile.h"
#include "content/uProgramMatrix.h"

// Names of this file stay apart from those of the files it is compiled with.
namespace MatrixBuildersTests {

namespace {

// Makes numbered programs with default regions and a border that has a speed but is not switched
// on. The speed of 6 therefore shows up in the expected bytes although no border plays.
TCardScreen Screen(int programs, int regions)
{
    TCardScreen screen;
    screen.Width = 128;
    screen.Height = 32;
    for (int i = 0; i < programs; ++i) {
        TCardProgram program;
        program.Name = QStringLiteral("p%1").arg(i);
        program.FlashBorder.Speed = 6;
        program.Regions.resize(static_cast<std::size_t>(regions));
        screen.Programs.push_back(program);
    }
    return screen;
}

TEST(ProgramFile, NamesRegionsAndPointsAtTheBorder)
{
    TCardScreen screen = Screen(2, 3);
    // The length is 20 + 3 * 16 = 68 bytes, or 0x44. Each name takes a 16-byte slot: nine
    // characters, then zeros.
    EXPECT_TRUE(SameBytes(PCFBinaryFile(screen.Programs[0], 0, screen).ToBytes(),
                          Hex("504346 01 44000000 0000 0300 44000000 00 00 06 00"
                              "70305f72302e616366 00000000000000"
                              "70305f72312e616366 00000000000000"
                              "70305f72322e616366 00000000000000")));
    const QByteArray second = PCFBinaryFile(screen.Programs[1], 1, screen).ToBytes();
    EXPECT_EQ(U32(second, 12), 68u);
    // Building the file also writes the chosen names back into the screen's regions, which is why
    // the screen is not const. The name carries the program index and the region index.
    EXPECT_EQ(screen.Programs[1].Regions[2].CardFileName, QStringLiteral("p1_r2.acf"));

    TCardScreen bare = Screen(1, 0);
    EXPECT_TRUE(SameBytes(PCFBinaryFile(bare.Programs[0], 0, bare).ToBytes(),
                          Hex("504346 01 14000000 0000 0000 14000000 00 00 06 00")));
}

TEST(BorderStep, RecordsAndFrames)
{
    // One border setting and the flags it must give; zero flags mean that no border shows.
    // Directions 3 to 5 give the flags of 0 to 2 with the lowest bit set, and the out-of-range 9
    // gives the same as 2.
    struct Case
    {
        bool enabled;
        int thickness;
        int direction;
        int flags;
    } cases[] = {
        {true, 2, 0, 0xA0},
        {true, 2, 1, 0xC0},
        {true, 2, 2, 0x80},
        {true, 2, 3, 0xA1},
        {true, 2, 4, 0xC1},
        {true, 2, 5, 0x81},
        {true, 2, 9, 0x80},
        {false, 2, 3, 0x00},
        {true, 0, 0, 0x00},
        // switched on without a pattern: nothing to show
    };
    for (const Case &c : cases) {
        ProgramMatrix matrix;
        TMatrixContext context;
        context.Services = BorderServices(16, 2);
        int filtered = 0;
        // Counts the frames sent through the filter and returns them unchanged, so the sizes below
        // are those of the source frames. It holds filtered by reference, so both must stay within
        // this iteration.
        context.Services.FilterBorderFrame = [&](const QImage &frame) {
            ++filtered;
            return frame;
        };
        matrix.SetParameters(context);
        TCardProgram program;
        program.FlashBorder = {c.enabled, c.thickness, 1, true, c.direction, 11};
        const auto info = matrix.Make(program, 1, TLedRect());
        const bool shows = c.flags != 0;
        EXPECT_EQ(info->BorderRecord.Flags, c.flags) << c.direction;
        // The speed is recorded even for a border that does not show, unlike the width and height.
        EXPECT_EQ(info->BorderRecord.Speed, 11);
        EXPECT_EQ(info->BorderRecord.Width, shows ? 16 : 0);
        EXPECT_EQ(info->BorderRecord.Height, shows ? 2 : 0);
        EXPECT_EQ(info->BorderWords.size(), shows ? 4u : 0u);
        EXPECT_EQ(filtered, shows ? 4 : 0);
        // 16 x 2 and the turned 2 x 16 frames: 2 and 16 words each
        EXPECT_EQ(info->BodySize, 10 + (shows ? 2 * (2 + 16 + 2 + 16) : 0));
    }

    const TBorderSource thick{true, 5, 0, true, 0, 0};
    // A thickness of 5 is taken off each side: 64 - 10 = 54 wide and 32 - 10 = 22 high.
    EXPECT_EQ(MatrixBase::GetInnerRect(TLedRect::Create(10, 20, 64, 32), thick),
              TLedRect::Create(15, 25, 54, 22));
    // A width of 6 is less than the two sides together; the result stops at 0 instead of going to
    // -4, while the corner still moves in by 5.
    EXPECT_EQ(MatrixBase::GetInnerRect(TLedRect::Create(0, 0, 6, 30), thick), TLedRect::Create(5, 5, 0, 20));
    EXPECT_EQ(MatrixBase::GetInnerRect(TLedRect::Create(1, 2, 3, 4), TBorderSource{}),
              TLedRect::Create(1, 2, 3, 4));

    // The card reads the speed only of a border that shows: off, a speed past its byte
    // keeps the low byte and the build goes on; shown, it stops the build.
    TCardScreen fast = Screen(1, 0);
    // 300 is 0x12C, so the byte written is 0x2C.
    fast.Programs[0].FlashBorder.Speed = 300;
    EXPECT_TRUE(SameBytes(PCFBinaryFile(fast.Programs[0], 0, fast).ToBytes(),
                          Hex("504346 01 14000000 0000 0000 14000000 00 00 2c 00")));
    ProgramMatrix matrix;
    TMatrixContext context;
    context.Services = BorderServices(16, 2);
    matrix.SetParameters(context);
    TCardProgram tooFast;
    tooFast.FlashBorder = {true, 2, 1, true, 0, 300};
    EXPECT_THROW(matrix.Make(tooFast, 1, TLedRect()), RecordFieldException);
}

TEST(Picker, FindsBuildersByClassName)
{
    EXPECT_EQ(MatrixClassName(MatrixType::mtClock), QStringLiteral("ClockMatrix"));
    EXPECT_EQ(MatrixClassName(MatrixType::mtDynamicBackground), QStringLiteral("DynamicBackgroundMatrix"));
    auto &picker = TypeMatrixPickerManager::Instance();
    // Comparing addresses shows that one builder object serves repeated requests for a type, so
    // parameters set on it stay for the next user.
    EXPECT_EQ(&picker.GetMatrix(MatrixType::mtProgram), &picker.GetMatrix(MatrixType::mtProgram));
    try {
        picker.GetMatrix(MatrixType::mtLunar);
        FAIL() << "there is no builder for the lunar type";
    } catch (const ECardFileError &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("LunarMatrix")));
    }
}

TEST(BackgroundFile, ElementPathsAndImages)
{
    TTestBackgroundMatrix matrix;
    matrix.SetParameters({});
    TCardProgram program;
    const auto result = matrix.Make(program, 1, TLedRect());
    // Casting to a reference throws if the builder returned another type, so the test fails here
    // instead of reading through a null pointer.
    const auto &background = dynamic_cast<const DynamicBinaryMatrixInfo &>(*result);
    const QByteArray bcf = BCFBinaryFile(background).ToBytes();
    EXPECT_TRUE(SameBytes(bcf.left(28), Hex("424346 01 5c000000 0000 0000 0500 0200 0200 04 00"
                                            "1c000000 34000000")));
    // The paths follow the 28-byte header, two 12-byte elements and two 8-byte image records: 28 +
    // 24 + 16 = 68. The header's last two values are the starts of those tables, 28 and 28 + 24 =
    // 52.
    const quint32 loci = 28 + 2 * 12 + 2 * 8;
    EXPECT_EQ(U32(bcf, 28), loci);
    EXPECT_EQ(bcf.mid(32, 8), Hex("0200 fdff 0700 0000")); // count, start -3, 7, image 0
    // The second element starts at 28 + 12 = 40. The first path has two steps of 8 bytes, so the
    // next data begins at 68 + 16 = 84.
    EXPECT_EQ(U32(bcf, 40), loci + 16);                    // empty path: where the next data starts
    EXPECT_EQ(U32(bcf, 52), loci + 16);                    // first image right after the paths
    EXPECT_EQ(bcf.mid(loci, 8), Hex("0000 01 ff 00 00 0300"));
    TCardFileWalker walker;
    walker.WalkFile(bcf, QStringLiteral("background"));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace

} // namespace MatrixBuildersTests
