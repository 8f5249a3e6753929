/*
 * Checks the dot tracer by clicking dots of small made-up boards and comparing the tables it
 * writes. Each test builds a TSefBody, gives it to a tracer that writes its results back into that
 * same object, and then reads points and line order from it. Clicks count rows and columns from 1,
 * while the tables hold offsets from 0. The order of clicks matters: the first line is traced dot
 * by dot and sets the pattern, after which one click numbers a whole further line.
 */
#include "uDotTracer.h"
#include "files/uSefBody.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = TDotTracer::Outcome;

// The four sizes are cut to a byte, so they must lie in 0 to 255.
TSefBody Board(int w, int e, int wr, int r, std::uint16_t flags = 0)
{
    TSefBody sef;
    sef.SetModuleWidth(std::uint8_t(w));
    sef.SetEmptyDots(std::uint8_t(e));
    sef.SetWiring(std::uint8_t(wr));
    sef.SetRows(std::uint8_t(r));
    sef.SetFlags(flags);
    return sef;
}

std::vector<int> LineOrder(const TSefBody &sef)
{
    std::vector<int> order;
    order.reserve(TSefBody::LineCount);
    for (int i = 0; i < TSefBody::LineCount; ++i)
        order.push_back(sef.LineOrder(i));
    return order;
}

// A 32-wide single-wired board whose dots run right to left: the first line on row 1,
// then one click per further line, rows 2 to 16.
void TraceMirroredBoard(TDotTracer &tracer)
{
    for (int c = 32; c >= 1; --c)
        ASSERT_EQ(tracer.Trace(1, c), Outcome::Numbered);
    // Stops at row 15, so the caller makes the completing click on row 16 itself and can check its
    // outcome.
    for (int r = 2; r < 16; ++r)
        ASSERT_EQ(tracer.Trace(r, 32), Outcome::Numbered) << "line " << r;
}

TEST(DotTracerTest, SingleWiredBoardFillsTheWholePointTable)
{
    TSefBody sef = Board(32, 0, 1, 16);
    TDotTracer tracer(sef);
    TraceMirroredBoard(tracer);
    ASSERT_EQ(tracer.Trace(16, 32), Outcome::Completed);
    EXPECT_TRUE(tracer.IsComplete());
    EXPECT_EQ(tracer.Count(), 32 * 16);
    // Dots run right to left, so dot 0 is column 32, offset 31, and dot 31 is offset 0.
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(sef.Point(k), 31 - k) << "first line, dot " << k;
    // The 32 dots repeat to fill 256 entries, each copy 32 columns further on: dot 33 is 30 + 32 =
    // 62.
    for (int k = 32; k < 256; ++k)
        EXPECT_EQ(sef.Point(k), sef.Point(k % 32) + 32 * (k / 32)) << "repetition, dot " << k;
    EXPECT_EQ(sef.Point(255), 224);
    // Line i was found at row offset i - 1; the order starts with the last line.
    std::vector<int> expected = {15};
    for (int i = 0; i < 15; ++i)
        expected.push_back(i);
    EXPECT_EQ(LineOrder(sef), expected);
    EXPECT_EQ(tracer.Trace(5, 5), Outcome::Ignored) << "a click after completion changes nothing";
}

TEST(DotTracerTest, BoardWithoutRowDecoderGetsRowSelectPatterns)
{
    TSefBody sef = Board(32, 0, 1, 16, TSefBody::NoRowDecoder);
    TDotTracer tracer(sef);
    TraceMirroredBoard(tracer);
    ASSERT_EQ(tracer.Trace(16, 32), Outcome::Completed);
    // Each pattern is four bits with one cleared: 7 clears bit 3, 14 bit 0, 13 bit 1 and 11 bit 2.
    // That is the plain line order 15, 0, 1, 2 taken modulo 4.
    const std::vector<int> patterns = {7, 14, 13, 11};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sef.LineOrder(i), patterns[std::size_t(i % 4)]) << "line " << i;
}

TEST(DotTracerTest, FourLinesPerGroupRepeatTheirOrder)
{
    // W 4, Wr 4, R 16: G = 4 lines per group, each line runs through one row of every
    // block of four rows (rows 1, 5, 9 and 13 for the first line).
    TSefBody sef = Board(4, 0, 4, 16);
    TDotTracer tracer(sef);
    for (const int r : {1, 5, 9, 13})
        for (int c = 1; c <= 4; ++c)
            ASSERT_EQ(tracer.Trace(r, c), Outcome::Numbered);
    // The high byte holds the row offset and the low byte the column offset: dot 5 is the second
    // dot on row 5, so (4 << 8) | 1 = 1025.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(sef.Point(k), ((k / 4) * 4) << 8 | (k % 4)) << "dot " << k;
    EXPECT_EQ(tracer.Trace(5, 1), Outcome::Ignored) << "the line it would start is numbered already";
    ASSERT_EQ(tracer.Trace(3, 1), Outcome::Numbered);
    ASSERT_EQ(tracer.Trace(2, 1), Outcome::Numbered);
    ASSERT_EQ(tracer.Trace(4, 1), Outcome::Completed);
    EXPECT_EQ(tracer.Number(16, 4), 4 * 16) << "the last line moved the first by three rows";
    // Lines were clicked on rows 1, 3, 2, 4, offsets 0, 2, 1, 3; with the last put first that
    // gives 3, 0, 2, 1, repeated over the 16 entries.
    EXPECT_EQ(LineOrder(sef), (std::vector<int>{3, 0, 2, 1, 3, 0, 2, 1, 3, 0, 2, 1, 3, 0, 2, 1}));
    for (int k = 16; k < 256; ++k)
        EXPECT_EQ(sef.Point(k), sef.Point(k % 16) + 4 * (k / 16)) << "dot " << k;
}

TEST(DotTracerTest, IgnoresClicksThatNumberNothing)
{
    TSefBody sef = Board(8, 0, 1, 4);
    TDotTracer tracer(sef);
    EXPECT_EQ(tracer.Trace(0, 1), Outcome::Ignored);
    EXPECT_EQ(tracer.Trace(1, 9), Outcome::Ignored);
    EXPECT_EQ(tracer.Trace(5, 1), Outcome::Ignored);
    ASSERT_EQ(tracer.Trace(2, 3), Outcome::Numbered);
    EXPECT_EQ(tracer.Trace(2, 3), Outcome::Ignored);
    EXPECT_EQ(tracer.Count(), 1);

    // W 2, Wr 2, R 8: G = 4, the first line on rows 4 and 8. A line starting on row 5
    // would need row 9.
    TSefBody wired = Board(2, 0, 2, 8);
    TDotTracer twice(wired);
    for (const int r : {4, 8})
        for (int c = 1; c <= 2; ++c)
            ASSERT_EQ(twice.Trace(r, c), Outcome::Numbered);
    EXPECT_EQ(twice.Trace(5, 1), Outcome::Ignored);
    EXPECT_EQ(twice.Count(), 4);
    EXPECT_EQ(twice.Trace(3, 1), Outcome::Numbered);
    // The second line takes rows 3 and 7, so its last dot is 2 lines x 4 dots = 8.
    EXPECT_EQ(twice.Number(7, 2), 8);
}

TEST(DotTracerTest, UndoTakesBackTheLastClickWithItsTables)
{
    TSefBody sef = Board(4, 0, 2, 8);
    TDotTracer tracer(sef);
    const QByteArray before = sef.Bytes();
    tracer.Trace(1, 1);
    tracer.Trace(1, 2);
    ASSERT_TRUE(tracer.Undo());
    EXPECT_EQ(tracer.Count(), 1);
    EXPECT_EQ(tracer.Number(1, 2), 0);
    EXPECT_EQ(tracer.Number(1, 1), 1);
    // Finish the first line (W x Wr = 8 dots over rows 1 and 5), start the second.
    for (int c = 2; c <= 4; ++c)
        tracer.Trace(1, c);
    for (int c = 1; c <= 4; ++c)
        tracer.Trace(5, c);
    const QByteArray firstLine = sef.Bytes();
    ASSERT_EQ(tracer.Trace(2, 1), Outcome::Numbered);
    EXPECT_EQ(tracer.Count(), 16);
    ASSERT_TRUE(tracer.Undo());
    EXPECT_EQ(tracer.Count(), 8) << "the whole second line goes";
    EXPECT_EQ(tracer.Number(2, 1), 0);
    EXPECT_EQ(tracer.Number(6, 4), 0);
    EXPECT_EQ(sef.Bytes(), firstLine);
    while (tracer.Undo()) {
    }
    EXPECT_EQ(tracer.Count(), 0);
    EXPECT_EQ(sef.Bytes(), before);
    EXPECT_FALSE(tracer.CanUndo());
}

TEST(DotTracerTest, EmptyDotsAdvanceTheLitDotOnly)
{
    // W 8 with 2 empty dots, one wiring: N = 10.
    TSefBody sef = Board(8, 2, 1, 4, TSefBody::EmptyScan);
    TDotTracer tracer(sef);
    // The preview starts N entries before the end of the 256, at 246, and each lit or empty dot
    // moves it on by one.
    EXPECT_EQ(tracer.PreviewDot(), 256 - 10);
    tracer.Trace(1, 1);
    EXPECT_EQ(tracer.PreviewDot(), 256 - 10 + 1);
    ASSERT_TRUE(tracer.AddEmptyDot());
    EXPECT_EQ(tracer.PreviewDot(), 256 - 10 + 2);
    EXPECT_EQ(tracer.Count(), 1);
    ASSERT_TRUE(tracer.AddEmptyDot());
    EXPECT_FALSE(tracer.AddEmptyDot()) << "the module has two empty dots";
    tracer.Trace(1, 2);
    EXPECT_EQ(sef.Point(3), 1) << "the dot after two empty ones is dot 3";
    EXPECT_EQ(sef.Point(1), 1) << "empty dots keep their entries";
    for (int c = 3; c <= 8; ++c)
        tracer.Trace(1, c);
    // 8 lit and 2 empty dots make up N = 10, so the line is full and the preview is back at 246
    // for the next group.
    EXPECT_EQ(tracer.PreviewDot(), 256 - 10);
    EXPECT_EQ(tracer.PreviewGroup(), 1);
    ASSERT_EQ(tracer.Trace(2, 1), Outcome::Numbered);
    EXPECT_EQ(tracer.PreviewGroup(), 2) << "the next line's empty dots are skipped by themselves";
    EXPECT_EQ(tracer.PreviewDot(), 256 - 10);

    // Without the EmptyScan flag an empty dot is refused, although this board has two.
    TSefBody plain = Board(8, 2, 1, 4);
    TDotTracer noEmptyScan(plain);
    EXPECT_FALSE(noEmptyScan.AddEmptyDot());
}

} // namespace
