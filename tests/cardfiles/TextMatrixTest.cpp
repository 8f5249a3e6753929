/*
 * Checks how a text region becomes card pages: how many there are, how wide each one's used part
 * is, and what its show record holds. Compile runs one region through TextMatrix, and the results
 * are held against RtfMaker, which is asked for the same text with the same filter and size.
 * Further cases cover refused delays, empty text and builds on worker threads. The last one takes
 * a whole screen through snapshot and container.
 */
#include "CardBytes.h"
#include "CardFileWalker.h"
#include "rtf/uRtfMaker.h"
#include "regionfiles/uACFBinaryFile.h"
#include "uCardFileError.h"
#include "uCardSnapshot.h"
#include "uLedFactory.h"
#include "matrices/uMatrixRegistry.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "content/uRCFBinaryFile.h"
#include "pages/uTextMatrix.h"
#include "regions/uTextRegionInfo.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <gtest/gtest.h>

#include <QtConcurrent>

#include <memory>

// Names of this file stay apart from those of the files it is compiled with.
namespace TextMatrixTests {

namespace {

// Wraps the text in a one-paragraph document, 12 points high and in the first listed colour, red.
// The alignment must be 0 (left), 1 (right) or 2 (centred), as it indexes the array unchecked. The
// text goes in as it is, so braces and backslashes would be read as RTF.
QString Rtf(const QString &text, int alignment = 0)
{
    const char *align[] = {"\\ql", "\\qr", "\\qc"};
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;}\\pard")
           + QLatin1String(align[alignment]) + QStringLiteral("\\f0\\fs24\\cf1 ") + text + QStringLiteral("\\par}");
}

std::unique_ptr<TTextRegionInfo> Placed(int x, int y, int width, int height, const QString &text)
{
    auto region = std::make_unique<TTextRegionInfo>(1024, 1024);
    region->SetName(QStringLiteral("字幕"));
    region->BaseInfo().SetX(x);
    region->BaseInfo().SetY(y);
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    region->SetRtf(Rtf(text));
    return region;
}

// The filter depends on the colour mode, and a test that runs RtfMaker itself has to pass on this
// same filter to get comparable screens.
TMatrixContext Context(int colorMode = 3)
{
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    context.Services.Filter = TColorFilterOptions::ForScreen(colorMode, 0, 28);
    return context;
}

// Each call has its own builder and context, so calls from several threads share only the region
// and the program, both read-only here.
std::unique_ptr<HyperTextMatrixInfo> Compile(const TTextRegionInfo &region, const TProgramInfo &program, int planes = 1)
{
    TextMatrix builder;
    builder.SetParameters(Context());
    auto result = builder.Make(TRegionSubject(region, program), planes, {});
    return std::unique_ptr<HyperTextMatrixInfo>(dynamic_cast<HyperTextMatrixInfo *>(result.release()));
}

} // namespace

TEST(TextMatrix, TheTextEndsShortOfThePageOnTheSideItsAlignmentLeavesOpen)
{
    struct Case
    {
        int Alignment, Gap;
        std::vector<int> X;
    };
    // The gap is what the text leaves unused. Left-aligned text ends short on the last page, 128 -
    // 40 = 88, right-aligned text on the first. Centred text splits the gap over both ends, 128 -
    // 20 = 108, and an odd gap of 41 is halved to 20 as well. Alignment 3 leaves each page full.
    const Case cases[] = {
        {0, 40, {128, 128, 88}},
        {1, 40, {88, 128, 128}},
        {2, 40, {108, 128, 108}},
        {2, 41, {108, 128, 108}},
        {3, 40, {128, 128, 128}},
        {0, 0, {128, 128, 128}},
    };
    for (const Case &c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TextMatrix::ExtentX(i, 3, 128, c.Gap, c.Alignment), c.X[static_cast<size_t>(i)])
                << "alignment " << c.Alignment << " gap " << c.Gap << " page " << i;
    // One screen is the first and the last page.
    EXPECT_EQ(TextMatrix::ExtentX(0, 1, 128, 40, 0), 88);
    EXPECT_EQ(TextMatrix::ExtentX(0, 1, 128, 40, 1), 88);
    // Centred text on a single page gives up one half of the gap, not both, although that page is
    // the first and the last: 128 - 20 = 108.
    EXPECT_EQ(TextMatrix::ExtentX(0, 1, 128, 41, 2), 108);
}

TEST(TextMatrix, ScreensBecomePagesWithTheRegionsDisplaySettings)
{
    auto region = Placed(16, 8, 96, 24, QStringLiteral("中文和 Latin 的一行滚动字幕 0123456789"));
    region->DisplayInfo().SetModeIndex(1);
    region->DisplayInfo().SetSpeed(7);
    region->DisplayInfo().SetDelay(9);
    TProgramInfo program(1024, 1024);
    auto info = Compile(*region, program);
    ASSERT_NE(info, nullptr);

    RtfMaker maker(true, true);
    maker.SetFilterOptions(Context().Services.Filter);
    // The expected count comes from the maker itself, not from a fixed number, since line widths
    // depend on the fonts installed.
    const int screens = maker.SetRtfText(region->Rtf(), 96, 0, 24);
    // More than two screens make sure that there is a page between the first and the last.
    ASSERT_GT(screens, 2);
    ASSERT_EQ(info->PageWords.size(), static_cast<size_t>(screens));
    ASSERT_EQ(info->ShowRecords.size(), static_cast<size_t>(screens));
    ASSERT_EQ(info->ShowExRecords.size(), static_cast<size_t>(screens));
    EXPECT_EQ(info->Rect.X, 16);
    EXPECT_EQ(info->Rect.Y, 8);
    EXPECT_EQ(info->Rect.Width, 96);
    EXPECT_EQ(info->Rect.Height, 24);
    for (int i = 0; i < screens; ++i) {
        const SHOWPARADCB &show = info->ShowRecords[static_cast<size_t>(i)];
        // The mode index is not the byte the card gets; the display settings translate it. The
        // speed goes through unchanged and the delay of 9 is stored as 9 x 5 = 45.
        EXPECT_EQ(show.ShowBytes[0], region->DisplayInfo().GetDisplayEffect());
        EXPECT_EQ(show.ShowBytes[2], 7);
        EXPECT_EQ(show.ShowBytes[3], 45);
        EXPECT_EQ(info->ShowExRecords[static_cast<size_t>(i)].Y, 24) << "the inner height";
        // One plane, rows padded to 96 bits: 6 words a row.
        EXPECT_EQ(info->PageWords[static_cast<size_t>(i)].size(), 6u * 24);
    }
    // The text is left-aligned, so the last page is the one that ends short. The gap belongs to
    // the text set on this maker above.
    EXPECT_EQ(info->ShowExRecords.back().X, 96 - maker.TrailingGap());
    const QByteArray bytes = TeleTextACFBinaryFile(*info).ToBytes();
    // The body size leaves out the file's head of 10 bytes.
    EXPECT_EQ(bytes.size(), info->BodySize + 10);
    TCardFileWalker walker;
    walker.WalkFile(bytes, QStringLiteral("p0_r0.acf"));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

TEST(TextMatrix, AStayTheCardCannotHoldStopsTheBuildByName)
{
    auto region = Placed(0, 0, 64, 16, QStringLiteral("停"));
    region->DisplayInfo().SetModeIndex(1);
    // 52 x 5 = 260 is more than the one byte of the stay can hold.
    region->DisplayInfo().SetDelay(52);
    TProgramInfo program(1024, 1024);
    program.SetName(QStringLiteral("早间"));
    const QString error = ErrorOf([&] { Compile(*region, program); });
    EXPECT_TRUE(error.contains(QStringLiteral("早间")) && error.contains(QStringLiteral("字幕")) && error.contains(QStringLiteral("255")))
        << error.toStdString();
}

TEST(TextMatrix, AnEmptyTextGivesNoPages)
{
    // The document still has its paragraph mark, only no characters, and even so there must be no
    // page.
    auto region = Placed(0, 0, 64, 16, QString());
    TProgramInfo program(1024, 1024);
    auto info = Compile(*region, program);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->PageWords.empty());
    EXPECT_EQ(info->BodySize, 34);
}

TEST(TextMatrix, WorkerThreadsBuildTheSameFile)
{
    auto region = Placed(0, 0, 128, 32, QStringLiteral("多线程生成卡文件 Worker threads"));
    TProgramInfo program(1024, 1024);
    // The argument only numbers the runs. Three planes are built so that each file carries more
    // than the default single one.
    auto build = [&](int) { return TeleTextACFBinaryFile(*Compile(*region, program, 3)).ToBytes(); };
    const QByteArray expected = build(0);
    // Returns only when all four builds are done, so the region and program captured by reference
    // outlive the workers.
    const QList<QByteArray> results = QtConcurrent::blockingMapped(QList<int>{1, 2, 3, 4}, std::function(build));
    for (const QByteArray &bytes : results)
        EXPECT_TRUE(SameBytes(bytes, expected));
}

TEST(TextMatrix, AScreenWithTextRegionsCompilesIntoASoundContainer)
{
    // Nothing in this test registers the builder, so the name has to be in the registry already.
    EXPECT_TRUE(TMatrixRegistry::Instance().IsRegistered(QStringLiteral("TextMatrix")));
    TLedFactory screen;
    screen.MonitorInfo().SetWidth(256);
    screen.MonitorInfo().SetHeight(64);
    screen.MonitorInfo().SetColorMode(1);
    screen.Programs().Add(screen.NewProgram());
    TProgramInfo &program = screen.Programs().GetItem(0);
    for (int i = 0; i < 2; ++i) {
        // The regions lie at y 0 and 32 and together fill the 256 x 64 screen. One arg call
        // replaces both %1 marks.
        auto region = Placed(0, 32 * i, 256, 32, QStringLiteral("第%1行 Line %1").arg(i + 1));
        region->SetName(QStringLiteral("r%1").arg(i));
        program.Regions().Add(std::move(region));
    }
    TCardScreen snapshot = TCardSnapshot::ScreenOf(screen);
    RCFBinaryFile rcf(snapshot, {});
    TCardFileWalker walker;
    walker.WalkContainer(rcf.ToBytes());
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    // Offset 10 is the first body field, just past the file's head.
    EXPECT_EQ(U16(rcf.Members()[2].Bytes, 10), 1) << "a picture/text region file";
}

} // namespace TextMatrixTests
